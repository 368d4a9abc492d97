#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Tabula::Landing::Core {

// Text that may be a part of a larger buffer shared with others, such as an image inside a stored
// record, so that reading a record hands its parts out without copying them. Immutable.
class SharedText {
 public:
  SharedText() = default;
  explicit SharedText(std::string text)
      : owner(std::make_shared<const std::string>(std::move(text))), part(*owner) {}
  // part must lie inside *owner.
  SharedText(std::shared_ptr<const std::string> owner, std::string_view part) : owner(std::move(owner)), part(part) {}

  std::string_view View() const { return part; }

 private:
  std::shared_ptr<const std::string> owner;
  std::string_view part;
};

}  // namespace Tabula::Landing::Core
