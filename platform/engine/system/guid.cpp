/*
 * Draws random identifiers from one process-wide generator and formats them as text. Seed and
 * NewGuid share a mutex, since every draw changes the generator's state.
 */
#include "platform/engine/system/guid.h"

#include <mutex>
#include <random>

namespace Engine {

namespace {

std::mutex mutex;
std::mt19937_64 generator{std::random_device{}()};

}  // namespace

void Guid::Seed(std::uint64_t seed) {
  const std::lock_guard lock(mutex);
  generator.seed(seed);
}

Guid Guid::NewGuid() {
  std::array<std::uint8_t, 16> bytes{};
  {
    const std::lock_guard lock(mutex);
    // Two draws fill the 16 bytes, low byte of each word first. One lock spans both, so no other
    // thread can take a draw in between.
    for (std::size_t index = 0; index < bytes.size(); index += 8) {
      std::uint64_t word = generator();
      for (std::size_t offset = 0; offset < 8; ++offset, word >>= 8)
        bytes[index + offset] = static_cast<std::uint8_t>(word);
    }
  }
  // The low four bits stay random: 0xab becomes 0x4b.
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x40);  // version 4: random
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80);  // the standard variant
  return Guid(bytes);
}

std::string Guid::ToString() const {
  static constexpr char digits[] = "0123456789abcdef";
  std::string text;
  text.reserve(36);
  for (std::size_t index = 0; index < bytes_.size(); ++index) {
    if (index == 4 || index == 6 || index == 8 || index == 10) text += '-';
    text += digits[bytes_[index] >> 4];
    text += digits[bytes_[index] & 0x0f];
  }
  return text;
}

}  // namespace Engine
