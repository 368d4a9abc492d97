#pragma once

#include <isa-l/igzip_lib.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace Engine {

// Where a thread keeps igzip's state, so that igzip's fast level compresses the same input to the same
// bytes wherever that state lives.
//
// Starting a stream, the fast level (igzip 2.30, each of its x86 variants) hashes the stream's third byte
// not from the input but from bits 16 to 47 of the isal_zstream's own address, and enters the byte under
// that slot of its hash table. Where the input never looks that slot up, nothing changes; where it does,
// igzip tries the wrong place first and settles on another match. So the states live at four places
// whose slots are the same in every process, and a stream starts at the first place whose slot none of
// its first bytes hash to, which is how it compresses where the slot goes unused.
class IgzipStates {
 public:
  IgzipStates();
  ~IgzipStates();
  IgzipStates(const IgzipStates&) = delete;
  IgzipStates& operator=(const IgzipStates&) = delete;

  // The state for a stream that begins with these bytes (the first six are the ones that count).
  isal_zstream& For(std::span<const std::uint8_t> start);

  // The hash table slot the fast level files a stream's third byte under, for a state at this address.
  static std::uint32_t StraySlot(const void* state);
  // The slot the fast level files four bytes of input under, read as one little-endian word.
  static std::uint32_t SlotOf(std::uint32_t fourBytes);

 private:
  static constexpr int Places = 4;

  std::uint8_t* region_;
  std::size_t size_;
  std::array<std::uint32_t, Places> slots_{};
};

}  // namespace Engine
