#pragma once

#include <cstdint>

namespace Orvane::Testing {

// The same numbers on every run and machine, for pixels and positions that must look arbitrary.
class PseudoRandom {
 public:
  explicit PseudoRandom(std::uint32_t seed) : state_(seed) {}

  std::uint32_t Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return state_;
  }
  // The high byte: the low bits of such a generator repeat quickly.
  std::uint8_t NextByte() { return static_cast<std::uint8_t>(Next() >> 24); }

 private:
  std::uint32_t state_;
};

}  // namespace Orvane::Testing
