#include "platform/engine/texture/igzip_states.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <new>

namespace Engine {

namespace {

// The address bits the fast level hashes begin at bit 16: the places are 64 KiB blocks apart.
constexpr std::size_t Block = std::size_t{1} << 16;
constexpr std::uint32_t HashMask = IGZIP_LVL1_HASH_SIZE - 1;
// The slot of the first place. The hash is a CRC, linear in its input (the slot of a ^ b is the slot of a
// ^ the slot of b), so with the first place's block number a multiple of four the other three slots
// follow from it: 4, 901, 2365 and 2748. Any would do; these are none that four equal bytes hash to.
constexpr std::uint32_t FirstSlot = 4;
// Block numbers that differ only in their low 16 bits form a window of 4 GiB, in which, by the same
// linearity, some block number that is a multiple of four hashes to any slot.
constexpr std::uintptr_t WindowBlocks = std::uintptr_t{1} << 16;
// How many windows to try before keeping the states wherever the system puts them.
constexpr std::uintptr_t Windows = 1024;

// CRC-32C with no initial or final inversion, as the processor's crc32 instruction igzip hashes with.
std::uint32_t Crc32c(std::uint32_t value) {
  std::uint32_t crc = 0;
  for (int bit = 0; bit < 32; ++bit, value >>= 1) crc = (crc >> 1) ^ (((crc ^ value) & 1) != 0 ? 0x82F63B78u : 0u);
  return crc;
}

std::uint32_t SlotOfBlock(std::uintptr_t block) { return Crc32c(static_cast<std::uint32_t>(block)) & HashMask; }

// For each slot, an offset into a window, a multiple of four blocks, that hashes to it.
const std::array<std::uint16_t, HashMask + 1>& OffsetsBySlot() {
  static const auto offsets = [] {
    std::array<std::uint16_t, HashMask + 1> table{};
    for (std::uintptr_t offset = 0; offset < WindowBlocks; offset += 4)
      table[SlotOfBlock(offset)] = static_cast<std::uint16_t>(offset);
    return table;
  }();
  return offsets;
}

void* MapAt(std::uintptr_t address, std::size_t size) {
  void* at = ::mmap(reinterpret_cast<void*>(address), size, PROT_READ | PROT_WRITE,
                    MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
  if (at == MAP_FAILED) return nullptr;
  // A kernel that does not know the flag takes the address as a hint only.
  if (at != reinterpret_cast<void*>(address)) {
    ::munmap(at, size);
    return nullptr;
  }
  return at;
}

// Free address space for the region, at a block number that is a multiple of four and hashes to
// FirstSlot: one candidate a window, from the window where the system would map it downwards.
std::uint8_t* MapRegion(std::size_t size) {
  void* probe = ::mmap(nullptr, size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (probe == MAP_FAILED) throw std::bad_alloc();
  const std::uintptr_t top = reinterpret_cast<std::uintptr_t>(probe) / Block / WindowBlocks;
  ::munmap(probe, size);
  for (std::uintptr_t window = top; window > 0 && top - window < Windows; --window) {
    const std::uintptr_t first = window * WindowBlocks;
    const std::uintptr_t block = first + OffsetsBySlot()[FirstSlot ^ SlotOfBlock(first)];
    if (void* at = MapAt(block * Block, size)) return static_cast<std::uint8_t*>(at);
  }
  void* anywhere = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (anywhere == MAP_FAILED) throw std::bad_alloc();
  return static_cast<std::uint8_t*>(anywhere);
}

}  // namespace

IgzipStates::IgzipStates() {
  const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  size_ = ((Places - 1) * Block + sizeof(isal_zstream) + page - 1) / page * page;
  region_ = MapRegion(size_);
  for (int place = 0; place < Places; ++place) slots_[place] = StraySlot(region_ + place * Block);
}

IgzipStates::~IgzipStates() { ::munmap(region_, size_); }

isal_zstream& IgzipStates::For(std::span<const std::uint8_t> start) {
  std::uint8_t first[6] = {};
  std::copy_n(start.begin(), std::min(start.size(), sizeof first), first);
  std::uint32_t windows[3];
  for (int i = 0; i < 3; ++i) {
    std::uint32_t fourBytes;
    std::memcpy(&fourBytes, first + i, 4);
    windows[i] = SlotOf(fourBytes);
  }
  int place = 0;
  while (place < Places - 1 && std::find(std::begin(windows), std::end(windows), slots_[place]) != std::end(windows))
    ++place;
  // The places overlap: one stream at a time lives in the region.
  return *new (region_ + place * Block) isal_zstream;
}

std::uint32_t IgzipStates::StraySlot(const void* state) {
  return SlotOfBlock(reinterpret_cast<std::uintptr_t>(state) / Block);
}

std::uint32_t IgzipStates::SlotOf(std::uint32_t fourBytes) { return Crc32c(fourBytes) & HashMask; }

}  // namespace Engine
