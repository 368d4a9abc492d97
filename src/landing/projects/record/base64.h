#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/system/exceptions.h"

namespace Tabula::Landing::Core {

// Raised for text that is not canonical padded base64.
class InvalidBase64Exception : public Engine::Exception {
 public:
  using Exception::Exception;
};

// The standard alphabet with '=' padding and no line breaks, the form in which images are stored.
class Base64 {
 public:
  Base64() = delete;

  static std::string Encode(std::span<const std::uint8_t> bytes);

  // Refuses, with the offset of the fault, anything Encode would not have written: a length that is not a
  // multiple of 4, characters outside the alphabet (line breaks included), misplaced padding, and padding
  // that leaves bits set.
  static std::vector<std::uint8_t> Decode(std::string_view text);
};

}  // namespace Tabula::Landing::Core
