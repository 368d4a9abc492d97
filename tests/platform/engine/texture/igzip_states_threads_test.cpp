#include "platform/engine/texture/igzip_states.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

namespace Engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Bytes whose first three windows of four hash to none of the places' slots.
const Bytes Neutral = {0, 0, 0, 0, 0, 0};

// The slot igzip files the four bytes from `at` under.
std::uint32_t Window(const Bytes& bytes, std::size_t at) {
  std::uint32_t fourBytes;
  std::memcpy(&fourBytes, bytes.data() + at, 4);
  return IgzipStates::SlotOf(fourBytes);
}

// The slot the state handed out for these first bytes files a stream's third byte under.
std::uint32_t SlotGiven(IgzipStates& states, const Bytes& start) { return IgzipStates::StraySlot(&states.For(start)); }

// One raw deflate stream of the whole input, at igzip's fast level with the encoder's tables.
Bytes Compressed(isal_zstream& stream, const Bytes& input) {
  Bytes level(ISAL_DEF_LVL1_SMALL);
  Bytes out(input.size() + 4096);
  isal_deflate_init(&stream);
  stream.level = 1;
  stream.level_buf = level.data();
  stream.level_buf_size = static_cast<std::uint32_t>(level.size());
  stream.gzip_flag = IGZIP_DEFLATE;
  stream.end_of_stream = 1;
  stream.next_in = const_cast<std::uint8_t*>(input.data());
  stream.avail_in = static_cast<std::uint32_t>(input.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<std::uint32_t>(out.size());
  EXPECT_EQ(isal_deflate(&stream), COMP_OK);
  EXPECT_EQ(stream.internal_state.state, ZSTATE_END);
  out.resize(stream.total_out);
  return out;
}

// Scanlines of one colour, whose first four bytes (the filter byte and the colour) hash to `slot`: each
// row after the first finds its match by looking that slot up.
Bytes RowsStartingUnder(std::uint32_t slot) {
  std::uint32_t colour = 0;
  while (IgzipStates::SlotOf(colour << 8) != slot) ++colour;
  Bytes scanlines;
  for (int row = 0; row < 40; ++row) {
    scanlines.push_back(0);
    for (int pixel = 0; pixel < 64; ++pixel)
      for (int channel = 0; channel < 3; ++channel)
        scanlines.push_back(static_cast<std::uint8_t>(colour >> (8 * channel)));
  }
  return scanlines;
}

// Every thread keeps its states at places of its own, but the places file the stray byte under the same
// slots, so a stream starting alike compresses alike on any of them.
TEST(IgzipStatesTest, EveryThreadsPlacesFileTheStrayByteUnderTheSameSlots) {
  IgzipStates states;
  const std::uint32_t first = SlotGiven(states, Neutral);
  const Bytes rows = RowsStartingUnder(first);
  const std::uint32_t second = SlotGiven(states, rows);
  const Bytes compressed = Compressed(states.For(rows), rows);
  for (int thread = 0; thread < 4; ++thread) {
    std::thread([&] {
      IgzipStates own;
      EXPECT_NE(&own.For(Neutral), &states.For(Neutral));
      EXPECT_EQ(SlotGiven(own, Neutral), first);
      EXPECT_EQ(SlotGiven(own, rows), second);
      EXPECT_TRUE(Compressed(own.For(rows), rows) == compressed);
    }).join();
  }
}

// Where a later row looks the stray byte's slot up, igzip compresses differently; a stream is never given
// such a place, and compresses as it does wherever the slot goes unused.
TEST(IgzipStatesTest, AStreamIsGivenAPlaceWhoseSlotItsFirstBytesDoNotUse) {
  IgzipStates states;
  const std::uint32_t first = SlotGiven(states, Neutral);
  const Bytes rows = RowsStartingUnder(first);
  const std::uint32_t second = SlotGiven(states, rows);
  EXPECT_NE(second, first);
  // Starting bytes whose windows hash to the first two slots, for the third place: the first window as the
  // rows', the third made to hash to the second slot.
  Bytes both(rows.begin(), rows.begin() + 6);
  for (std::uint32_t last = 0; Window(both, 2) != second; ++last) {
    ASSERT_LT(last, 1u << 16);
    both[4] = static_cast<std::uint8_t>(last);
    both[5] = static_cast<std::uint8_t>(last >> 8);
  }
  const std::uint32_t third = SlotGiven(states, both);
  EXPECT_NE(third, first);
  EXPECT_NE(third, second);

  const Bytes whereUnused = Compressed(states.For(both), rows);
  EXPECT_TRUE(Compressed(states.For(rows), rows) == whereUnused);
  EXPECT_FALSE(Compressed(states.For(Neutral), rows) == whereUnused)
      << "igzip no longer files a stream's third byte by the state's address; IgzipStates is not needed";
}

}  // namespace
}  // namespace Engine
