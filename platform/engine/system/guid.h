#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace Engine {

// A random (version 4) globally unique identifier.
class Guid {
 public:
  static Guid NewGuid();
  // Makes the identifiers that follow a fixed sequence, for runs that must repeat exactly.
  static void Seed(std::uint64_t seed);

  // 32 lowercase hexadecimal digits in groups of 8-4-4-4-12, joined by '-'.
  std::string ToString() const;

  friend bool operator==(const Guid&, const Guid&) = default;

 private:
  explicit Guid(const std::array<std::uint8_t, 16>& bytes) : bytes_(bytes) {}

  std::array<std::uint8_t, 16> bytes_;
};

}  // namespace Engine
