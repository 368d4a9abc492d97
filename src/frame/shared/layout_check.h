#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "platform/engine/system/exceptions.h"

namespace Orvane::Base::Shared {

// A view's scene references are handed in by the scene builder; a missing one is a builder fault,
// named here instead of failing later on first use. Throws InvalidOperationException naming the
// first field that is not set.
inline void CheckLayout(std::string_view view, std::initializer_list<std::pair<const char*, bool>> fields) {
  for (const auto& [name, set] : fields)
    if (!set) throw Engine::InvalidOperationException(std::string(view) + " needs its " + name + " set in the layout");
}

}  // namespace Orvane::Base::Shared
