#pragma once

#include <string>
#include <string_view>

namespace Engine {

// Whether text is well-formed UTF-8: no stray or missing continuation byte, no overlong form, no
// surrogate, nothing past U+10FFFF.
bool IsUtf8(std::string_view text);

// The text with each byte that is not part of a well-formed UTF-8 sequence replaced by U+FFFD, so
// that it can be shown or put in JSON; well-formed text comes back unchanged.
std::string WithInvalidUtf8Replaced(std::string_view text);

}  // namespace Engine
