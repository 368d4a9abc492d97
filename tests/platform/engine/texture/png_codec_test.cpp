/*
 * Checks PngCodec against PNG files that the test assembles byte by byte, plus one from an
 * independent encoder. Rows of pixels become scanlines with a filter byte, are wrapped in a zlib
 * stream by Stored, framed with length and checksum by Chunk, and joined behind the signature by
 * Png. Valid files must give the expected format and pixels, bottom row first. Damaged or
 * oversized ones go through DecodeError, which turns the exception into text to compare. The pixel
 * limit is a static of PngCodec, so the test that changes it restores it through a scope object.
 */
#include "platform/engine/texture/png_codec.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "tests/support/pseudo_random.h"

namespace Engine {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::HasSubstr;

// Hand-built PNG files, so the decoder is checked against data it did not write itself.

std::uint32_t Crc32(const Bytes& data) {
  // The CRC register starts with all bits set and is inverted at the end, as PNG chunks require.
  std::uint32_t crc = 0xffffffffu;
  for (std::uint8_t byte : data) {
    crc ^= byte;
    // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the polynomial is
    // applied without a branch.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Keeps two running sums, the second adding up the first, and returns the second in the high half.
// Reducing after each byte keeps both below 65521, so nothing overflows. Empty data gives 1.
std::uint32_t Adler32(const Bytes& data) {
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t byte : data) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

// PNG and zlib store these values most significant byte first: 0x0102 is written as 0, 0, 1, 2.
void PutBigEndian(Bytes& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The length field counts only the data, while the checksum covers the type as well, so both are
// first joined in typed. A chunk is therefore 12 bytes longer than its data: length, type and
// checksum take 4 each.
Bytes Chunk(std::string_view type, const Bytes& data) {
  Bytes typed(type.size() + data.size());
  std::copy(type.begin(), type.end(), typed.begin());
  std::copy(data.begin(), data.end(), typed.begin() + static_cast<std::ptrdiff_t>(type.size()));
  Bytes chunk;
  chunk.reserve(typed.size() + 8);
  PutBigEndian(chunk, static_cast<std::uint32_t>(data.size()));
  chunk.insert(chunk.end(), typed.begin(), typed.end());
  PutBigEndian(chunk, Crc32(typed));
  return chunk;
}

Bytes Png(std::initializer_list<Bytes> chunks) {
  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  for (const Bytes& chunk : chunks) png.insert(png.end(), chunk.begin(), chunk.end());
  return png;
}

Bytes Ihdr(std::uint32_t width, std::uint32_t height, std::uint8_t bitDepth, std::uint8_t colorType) {
  Bytes data;
  PutBigEndian(data, width);
  PutBigEndian(data, height);
  // After depth and colour type come compression method, filter method and interlacing, all 0, so
  // the image is not interlaced.
  data.insert(data.end(), {bitDepth, colorType, 0, 0, 0});
  return Chunk("IHDR", data);
}

// A zlib stream of stored (uncompressed) blocks.
Bytes Stored(const Bytes& data) {
  Bytes out = {0x78, 0x01};
  std::size_t at = 0;
  // Testing at the end lets empty data still produce one final block, which a deflate stream
  // needs.
  do {
    // A stored block has a 16-bit length, so 70000 bytes become blocks of 65535 and 4465.
    const std::size_t length = std::min<std::size_t>(data.size() - at, 65535);
    // The lowest bit marks the last block; the zero bits above it say "stored" and pad to the byte
    // boundary.
    out.push_back(at + length == data.size() ? 1 : 0);
    // The length goes low byte first, followed by its complement, which a decoder checks against
    // it.
    out.insert(out.end(), {static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8),
                           static_cast<std::uint8_t>(~length), static_cast<std::uint8_t>(~length >> 8)});
    out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
               data.begin() + static_cast<std::ptrdiff_t>(at + length));
    at += length;
  } while (at < data.size());
  // The checksum covers the uncompressed data and, unlike the block lengths, is written high byte
  // first.
  PutBigEndian(out, Adler32(data));
  return out;
}

// Scanlines are given top row first, each without its filter byte.
Bytes Idat(std::initializer_list<Bytes> rows) {
  Bytes raw;
  for (const Bytes& row : rows) {
    // Filter 0 leaves the row's bytes as they are.
    raw.push_back(0);
    raw.insert(raw.end(), row.begin(), row.end());
  }
  return Chunk("IDAT", Stored(raw));
}

const Bytes Iend = Chunk("IEND", {});

// A zlib stream of one fixed-code block: "a" followed by `repeats` copies of a 258-byte match, so a few
// bytes stand for 258 times as many.
Bytes DeflateBomb(std::size_t repeats) {
  Bytes out = {0x78, 0xda};
  std::uint32_t pending = 0;
  int count = 0;
  // Deflate fills each byte from its lowest bit, so bits gather in pending until eight of them
  // make a byte.
  auto bit = [&](std::uint32_t value) {
    pending |= (value & 1u) << count;
    if (++count == 8) {
      out.push_back(static_cast<std::uint8_t>(pending));
      pending = 0;
      count = 0;
    }
  };
  auto code = [&](std::uint32_t value, int length) {  // Huffman codes go most significant bit first
    for (int i = length - 1; i >= 0; --i) bit(value >> i);
  };
  bit(1);         // last block
  code(0b10, 2);  // fixed codes, written as the two bits 1, 0 from the low end
  // Fixed codes for literals 0 to 143 have 8 bits and start at 0x30, so 'a' (97) becomes 0x91.
  code(0x30 + 'a', 8);
  for (std::size_t i = 0; i < repeats; ++i) {
    // Length symbols 280 to 287 have 8-bit codes from 0xc0. Symbol 285 means 258 bytes and has no
    // extra bits, so with the distance each match takes just 13 bits.
    code(0xc0 + 5, 8);  // length 258
    // Distance 1 repeats the byte just written, so the output is nothing but 'a'.
    code(0, 5);         // distance 1
  }
  code(0, 7);  // end of block
  // A partly filled last byte is flushed with its unused high bits zero; the checksum must start
  // on a byte boundary.
  if (count != 0) out.push_back(static_cast<std::uint8_t>(pending));
  // The checksum is taken over the whole expanded text, which is built in memory for this.
  PutBigEndian(out, Adler32(Bytes(1 + 258 * repeats, 'a')));
  return out;
}

// Pseudo-random pixels, so every filter meets every kind of neighbour.
Bytes Noise(std::size_t size) {
  Bytes bytes(size);
  Orvane::Testing::PseudoRandom random(12345);
  for (auto& byte : bytes) byte = random.NextByte();
  return bytes;
}

// Sets the decoder's global pixel limit for one scope and puts the former value back even when a
// test leaves early. Other decoding meanwhile sees the changed limit as well.
class MaxPixelsScope {
 public:
  explicit MaxPixelsScope(std::uint64_t limit) { PngCodec::maxPixels = limit; }
  ~MaxPixelsScope() { PngCodec::maxPixels = saved_; }

 private:
  // Initialised before the constructor body runs, so it holds the limit from before the change.
  std::uint64_t saved_ = PngCodec::maxPixels;
};

// Returns the message of the decoding error. Only ImageDecodeException is caught, so another
// exception type fails the calling test. The text for a successful decode contains none of the
// messages the tests look for.
std::string DecodeError(const Bytes& png) {
  try {
    PngCodec::Decode(png);
  } catch (const ImageDecodeException& e) {
    return e.Message();
  }
  return "decoded without error";
}

// Scanlines top row first, row r filtered with filter (r + shift) % 5, as any encoder may choose.
Bytes FilteredScanlines(const Bytes& topDown, std::size_t rowBytes, std::size_t pixelBytes, int shift) {
  Bytes out;
  const std::size_t rows = topDown.size() / rowBytes;
  for (std::size_t r = 0; r < rows; ++r) {
    const auto filter = static_cast<std::uint8_t>((r + static_cast<std::size_t>(shift)) % 5);
    out.push_back(filter);
    for (std::size_t i = 0; i < rowBytes; ++i) {
      const int x = topDown[r * rowBytes + i];
      // The left neighbour is the same channel of the previous pixel, hence pixelBytes back.
      // Neighbours beyond the left or top edge count as 0. All three are taken from the unfiltered
      // pixels, which the decoder will have restored by then.
      const int a = i >= pixelBytes ? topDown[r * rowBytes + i - pixelBytes] : 0;
      const int b = r > 0 ? topDown[(r - 1) * rowBytes + i] : 0;
      const int c = r > 0 && i >= pixelBytes ? topDown[(r - 1) * rowBytes + i - pixelBytes] : 0;
      const int p = a + b - c;
      // Paeth prediction picks the neighbour closest to a + b - c, with ties going to a, then b.
      // For a = 10, b = 20, c = 12 the estimate is 18, the distances are 8, 2 and 6, and b is
      // chosen.
      const int predictor = std::abs(p - a) <= std::abs(p - b) && std::abs(p - a) <= std::abs(p - c) ? a
                            : std::abs(p - b) <= std::abs(p - c)                                     ? b
                                                                                                     : c;
      const int predictions[] = {0, a, b, (a + b) / 2, predictor};
      // The difference wraps modulo 256, and the decoder's addition wraps back: 5 with prediction
      // 10 is stored as 251. The average in the table is formed in int, so a + b keeps its ninth
      // bit.
      out.push_back(static_cast<std::uint8_t>(x - predictions[filter]));
    }
  }
  return out;
}

TEST(PngCodecTest, EveryRowFilterDecodesOnEveryRowIncludingTheTop) {
  const int width = 6, height = 7;
  for (TextureFormat format : {TextureFormat::RGB24, TextureFormat::RGBA32}) {
    const std::size_t pixelBytes = BytesPerPixel(format);
    const std::size_t rowBytes = width * pixelBytes;
    const Bytes topDown = Noise(rowBytes * height);
    Bytes bottomUp;
    // The decoder returns the bottom row first, so the expected pixels are the same rows in
    // reverse order.
    for (int r = height - 1; r >= 0; --r)
      bottomUp.insert(bottomUp.end(), topDown.begin() + static_cast<std::ptrdiff_t>(r * rowBytes),
                      topDown.begin() + static_cast<std::ptrdiff_t>((r + 1) * rowBytes));
    const std::uint8_t colorType = format == TextureFormat::RGB24 ? 2 : 6;
    // The top row gets filter number shift, so five shifts try every filter there, where no row
    // above exists. Over the shifts the other rows meet every filter too.
    for (int shift = 0; shift < 5; ++shift) {
      SCOPED_TRACE(testing::Message() << "format " << static_cast<int>(format) << " shift " << shift);
      const Bytes png = Png({Ihdr(width, height, 8, colorType),
                             Chunk("IDAT", Stored(FilteredScanlines(topDown, rowBytes, pixelBytes, shift))), Iend});
      const PngImage image = PngCodec::Decode(png);
      EXPECT_EQ(image.format, format);
      EXPECT_TRUE(image.pixels == bottomUp);
    }
  }
  // Filters run from 0 to 4, so a row starting with 5 must be refused although its size and
  // checksums are right.
  Bytes unknownFilter = {5, 1, 2, 3};
  EXPECT_THAT(DecodeError(Png({Ihdr(1, 1, 8, 2), Chunk("IDAT", Stored(unknownFilter)), Iend})),
              HasSubstr("PNG decoding failed"));
}

TEST(PngCodecTest, EncodingRefusesPixelsThatDoNotMatchTheSize) {
  // 2 x 2 RGB pixels need 12 bytes, one more than given. In the next case the empty data does
  // match a width of 0, so the zero size itself must be refused.
  EXPECT_THROW(PngCodec::Encode(2, 2, TextureFormat::RGB24, Bytes(11)), ArgumentException);
  EXPECT_THROW(PngCodec::Encode(0, 2, TextureFormat::RGB24, Bytes()), ArgumentException);
}

// Written by an independent encoder: 7 x 5 RGB, interlaced, pixel (x, row from the top) =
// (x * 30 + row, row * 40, x * row * 9).
const Bytes InterlacedPng = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x07, 0x00, 0x00, 0x00, 0x05, 0x08, 0x02, 0x00, 0x00, 0x01, 0x71, 0xff, 0x51, 0x19, 0x00, 0x00, 0x00,
    0x79, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0x60, 0x00, 0x82, 0x0a, 0x20, 0x66, 0x59, 0xc0, 0x50, 0xb3,
    0x60, 0x02, 0x83, 0x0d, 0x03, 0xc3, 0x16, 0x20, 0xcf, 0x61, 0x81, 0xc7, 0x8e, 0x05, 0x37, 0x18, 0x98, 0x02,
    0x18, 0xec, 0x02, 0x54, 0xaa, 0x02, 0x3c, 0xb6, 0x05, 0xe4, 0x30, 0xc8, 0x31, 0x30, 0x44, 0x31, 0x30, 0x4c,
    0x03, 0xca, 0x2a, 0x04, 0x08, 0xc5, 0x04, 0x98, 0xcd, 0x08, 0x88, 0x62, 0x50, 0x5a, 0xa0, 0x12, 0xb7, 0x20,
    0x67, 0xd6, 0x82, 0x2d, 0x0c, 0x8c, 0x1a, 0x0c, 0xf2, 0x1a, 0x9c, 0xb6, 0x1a, 0x42, 0xd1, 0x1a, 0xd2, 0x95,
    0x1a, 0x2a, 0xd3, 0x35, 0x74, 0xb7, 0x6a, 0x98, 0x31, 0x30, 0x57, 0x30, 0x28, 0x56, 0x48, 0xdb, 0x57, 0x98,
    0xc5, 0x56, 0x04, 0x56, 0x57, 0xe4, 0xcc, 0xac, 0x68, 0xdf, 0x5e, 0xb1, 0x08, 0x00, 0x3d, 0xba, 0x1e, 0xe7,
    0xce, 0xa2, 0xf7, 0xf5, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82,
};

TEST(PngCodecTest, DecodedRowsRunFromTheBottomOfThePicture) {
  const PngImage image = PngCodec::Decode(InterlacedPng);
  ASSERT_EQ(image.width, 7);
  ASSERT_EQ(image.height, 5);
  ASSERT_EQ(image.format, TextureFormat::RGB24);
  for (int y = 0; y < 5; ++y) {
    const int row = 4 - y;
    for (int x = 0; x < 7; ++x) {
      // For y = 0, x = 6 the offset is 18 and the row from the top is 4, so the pixel must be
      // (184, 160, 216).
      const std::uint8_t* pixel = &image.pixels[static_cast<std::size_t>((y * 7 + x) * 3)];
      EXPECT_EQ(pixel[0], (x * 30 + row) & 255) << x << "," << y;
      EXPECT_EQ(pixel[1], (row * 40) & 255) << x << "," << y;
      EXPECT_EQ(pixel[2], (x * row * 9) & 255) << x << "," << y;
    }
  }
}

TEST(PngCodecTest, OpaqueImagesDecodeAsRGBAndImagesWithTransparencyAsRGBA) {
  const Bytes palette = Chunk("PLTE", {10, 20, 30, 40, 50, 60});
  struct Case {
    const char* name;
    Bytes png;
    TextureFormat format;
    Bytes pixels;  // the two pixels of the 2 x 1 image
  };
  // One-bit grey is read from the highest bit, so 1 then 0 gives 255 then 0. The 16-bit samples
  // repeat their byte, so cutting and rounding to 8 bits agree. The transparent colour is given as
  // 16-bit values 1, 2, 3 and matches the first pixel only. The palette's transparency list has
  // one entry, so index 1, used first, stays opaque at 255.
  const Case cases[] = {
      {"grey", Png({Ihdr(2, 1, 8, 0), Idat({{0x40, 0x80}}), Iend}), TextureFormat::RGB24,
       {0x40, 0x40, 0x40, 0x80, 0x80, 0x80}},
      {"grey of one bit", Png({Ihdr(2, 1, 1, 0), Idat({{0b1000'0000}}), Iend}), TextureFormat::RGB24,
       {255, 255, 255, 0, 0, 0}},
      {"grey of 16 bits", Png({Ihdr(2, 1, 16, 0), Idat({{0x12, 0x12, 0xab, 0xab}}), Iend}), TextureFormat::RGB24,
       {0x12, 0x12, 0x12, 0xab, 0xab, 0xab}},
      {"grey with alpha", Png({Ihdr(2, 1, 8, 4), Idat({{0x40, 0x7f, 0x80, 0xff}}), Iend}), TextureFormat::RGBA32,
       {0x40, 0x40, 0x40, 0x7f, 0x80, 0x80, 0x80, 0xff}},
      {"RGB", Png({Ihdr(2, 1, 8, 2), Idat({{1, 2, 3, 4, 5, 6}}), Iend}), TextureFormat::RGB24, {1, 2, 3, 4, 5, 6}},
      {"RGB with a transparent colour",
       Png({Ihdr(2, 1, 8, 2), Chunk("tRNS", {0, 1, 0, 2, 0, 3}), Idat({{1, 2, 3, 4, 5, 6}}), Iend}),
       TextureFormat::RGBA32, {1, 2, 3, 0, 4, 5, 6, 255}},
      {"RGBA", Png({Ihdr(2, 1, 8, 6), Idat({{1, 2, 3, 4, 5, 6, 7, 8}}), Iend}), TextureFormat::RGBA32,
       {1, 2, 3, 4, 5, 6, 7, 8}},
      {"palette", Png({Ihdr(2, 1, 8, 3), palette, Idat({{1, 0}}), Iend}), TextureFormat::RGB24,
       {40, 50, 60, 10, 20, 30}},
      {"palette with transparency", Png({Ihdr(2, 1, 8, 3), palette, Chunk("tRNS", {0x33}), Idat({{1, 0}}), Iend}),
       TextureFormat::RGBA32, {40, 50, 60, 255, 10, 20, 30, 0x33}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PngImage image = PngCodec::Decode(c.png);
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.height, 1);
    EXPECT_EQ(image.format, c.format);
    EXPECT_EQ(image.pixels, c.pixels);
  }
}

// Works on its own copy, so the valid file can serve for several cases.
Bytes WithByteFlipped(Bytes png, std::size_t at) {
  png[at] ^= 0x01;
  return png;
}

TEST(PngCodecTest, MalformedDataIsRefusedWithAClearError) {
  const Bytes ihdr = Ihdr(2, 1, 8, 2);
  const Bytes idat = Idat({{1, 2, 3, 4, 5, 6}});
  const Bytes valid = Png({ihdr, idat, Iend});
  // The damaged files are built from this one or its chunks, so their refusal means something only
  // if it decodes.
  ASSERT_NO_THROW(PngCodec::Decode(valid));
  // The image data chunk starts after the 8 signature bytes and the header chunk. The byte before
  // it is therefore the last of the header's checksum.
  const std::size_t idatAt = 8 + ihdr.size();

  Bytes badAdler = Stored({0, 1, 2, 3, 4, 5, 6});
  // Chunk computes its checksum after this change, so the chunk itself is intact and only the zlib
  // checksum inside is wrong.
  badAdler.back() ^= 0x01;

  struct Case {
    const char* name;
    Bytes png;
    const char* message;
  };
  // The split case cuts the chunk's data after 4 bytes, leaving out its 8 leading bytes and its
  // checksum, so only the chunk in between is at fault. 100000 x 100000 is 10^10 pixels, more than
  // 32 bits can hold, yet must be reported in full. 8000 x 8000 is 64000000, below the limit of
  // 67108864, so it gets as far as the check against the data's length.
  const Case cases[] = {
      {"no bytes", {}, "PNG data is empty"},
      {"garbage", Noise(64), "PNG decoding failed"},
      {"signature only", Bytes(valid.begin(), valid.begin() + 8), "PNG decoding failed"},
      {"wrong signature", WithByteFlipped(valid, 1), "PNG decoding failed"},
      {"bad header checksum", WithByteFlipped(valid, idatAt - 1), "PNG decoding failed"},
      {"bad image data checksum", WithByteFlipped(valid, idatAt + idat.size() - 1), "PNG decoding failed"},
      {"bad end checksum", WithByteFlipped(valid, valid.size() - 1), "PNG decoding failed"},
      {"bad image data", Png({ihdr, Chunk("IDAT", badAdler), Iend}), "PNG decoding failed"},
      {"no image data", Png({ihdr, Iend}), "PNG decoding failed"},
      {"zero width", Png({Ihdr(0, 1, 8, 2), idat, Iend}), "PNG decoding failed"},
      {"image data split by another chunk",
       Png({ihdr, Chunk("IDAT", Bytes(idat.begin() + 8, idat.begin() + 12)), Chunk("tEXt", {'k', 0, 'v'}),
            Chunk("IDAT", Bytes(idat.begin() + 12, idat.end() - 4)), Iend}),
       "PNG decoding failed"},
      {"image data one row short", Png({Ihdr(2, 2, 8, 2), idat, Iend}), "PNG decoding failed"},
      {"image data a row too long", Png({Ihdr(2, 1, 8, 2), Idat({{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}}), Iend}),
       "PNG decoding failed"},
      {"an unknown critical chunk after the image data", Png({ihdr, idat, Chunk("ABCD", {}), Iend}),
       "PNG decoding failed"},
      {"bytes after the end chunk", [&] {
         Bytes png = valid;
         png.push_back(0);
         return png;
       }(),
       "PNG data does not end with a complete IEND chunk"},
      {"header claiming 100000 x 100000", Png({Ihdr(100000, 100000, 8, 2), idat, Iend}),
       "PNG image of 100000 x 100000 pixels exceeds the limit of 67108864 pixels"},
      {"header claiming far more than the data holds", Png({Ihdr(8000, 8000, 8, 2), idat, Iend}),
       "PNG data is too short for an image of 8000 x 8000 pixels"},
      {"text that inflates to 8 MiB", Png({ihdr, Chunk("zTXt", [] {
                                             // A one-letter keyword, its closing zero and
                                             // compression method 0 come before the zlib stream.
                                             // It expands to 1 + 258 * 32600 = 8410801 bytes, just
                                             // over 8 MiB (8388608).
                                             Bytes text = {'k', 0, 0};
                                             Bytes bomb = DeflateBomb(32600);
                                             text.insert(text.end(), bomb.begin(), bomb.end());
                                             return text;
                                           }()),
                                           idat, Iend}),
       "limits"},
  };
  for (const Case& c : cases) EXPECT_THAT(DecodeError(c.png), HasSubstr(c.message)) << c.name;

  // Every shorter prefix must fail, from no bytes at all to a file lacking just the last checksum
  // byte.
  for (std::size_t length = 0; length < valid.size(); ++length)
    EXPECT_THAT(DecodeError(Bytes(valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(length))),
                HasSubstr("PNG"))
        << "cut to " << length << " bytes";
}

TEST(PngCodecTest, ImagesWithMorePixelsThanTheLimitAreRefused) {
  MaxPixelsScope limit(100);
  const Bytes fits = PngCodec::Encode(10, 10, TextureFormat::RGB24, Bytes(300));
  // Exactly 100 pixels are still accepted, so the limit is inclusive.
  EXPECT_EQ(PngCodec::Decode(fits).width, 10);
  // Both sides are well below 100, but their product is 110: the limit applies to the area.
  // Encoding has to succeed under the same limit for this check to reach the decoder.
  EXPECT_EQ(DecodeError(PngCodec::Encode(11, 10, TextureFormat::RGB24, Bytes(330))),
            "PNG image of 11 x 10 pixels exceeds the limit of 100 pixels");
  // One pixel too many is enough to be refused.
  EXPECT_THAT(DecodeError(PngCodec::Encode(1, 101, TextureFormat::RGB24, Bytes(303))),
              HasSubstr("exceeds the limit of 100 pixels"));
}

}  // namespace
}  // namespace Engine
