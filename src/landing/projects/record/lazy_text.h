#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "src/landing/projects/record/shared_text.h"

namespace Tabula::Landing::Core {

// A text that is there from the start, or read by a reader when first asked for and then kept. A reader
// answers nothing when the text is no longer where it was, and throws when it cannot be read.
class LazyText {
 public:
  using Reader = std::function<std::optional<SharedText>()>;

  LazyText() = default;
  explicit LazyText(SharedText text) : text(std::move(text)) {}
  explicit LazyText(Reader reader) : reader(std::move(reader)) {}

  // Empty when the text could not be had.
  std::string_view View() const {
    Take();
    return text.View();
  }
  // Why there is no text; empty when there is one.
  const std::string& Missing() const {
    Take();
    return missing;
  }
  // The text read afresh, not kept by this one.
  LazyText Unkept() const {
    LazyText copy = *this;
    copy.Take();
    return copy;
  }

 private:
  void Take() const {
    if (!reader) return;
    const Reader once = std::exchange(reader, nullptr);
    try {
      if (auto read = once())
        text = std::move(*read);
      else
        missing = "the stored record has changed since it was read";
    } catch (const std::exception& error) {
      missing = error.what();
    }
  }

  mutable SharedText text;
  mutable Reader reader;
  mutable std::string missing;
};

}  // namespace Tabula::Landing::Core
