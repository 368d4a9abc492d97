#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Orvane::Utils {

// The text as a label of at most maxCharacters characters (UTF-8 code points) shows it: unchanged
// when it fits, else its first maxCharacters - 1 characters and "…". Reads no further than it keeps,
// so a text of any length costs the same.
std::string CutText(std::string_view text, std::size_t maxCharacters);

}  // namespace Orvane::Utils
