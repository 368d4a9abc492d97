#pragma once

#include <string>
#include <string_view>

namespace Orvane::Base::AppRate::Presentation {

// Percent-encodes the UTF-8 bytes of `text` for a URL query value: letters, digits and "-._~"
// stay as they are, every other byte becomes "%" and two upper-case hexadecimal digits; a space
// becomes "%20", never "+", which mail programs would show as a plus.
std::string MyEscapeURL(std::string_view text);

}  // namespace Orvane::Base::AppRate::Presentation
