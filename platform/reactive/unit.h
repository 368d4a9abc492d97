#pragma once

#include <string>

namespace Rx {

// The value of a stream whose events carry no data.
struct Unit {
  std::string ToString() const { return "()"; }
  friend constexpr bool operator==(Unit, Unit) = default;
};

}  // namespace Rx
