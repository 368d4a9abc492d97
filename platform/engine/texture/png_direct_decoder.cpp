/*
 * Turns the bytes of a PNG file into pixels using whole buffers: the chunks are walked and their
 * image data joined, the joined zlib stream is inflated, and the row filters are undone straight
 * into the final picture. Width, height and format come from the caller, because the header's
 * fields are not parsed here, and they fix the size of each buffer. Rows are rebuilt from the top
 * down, since a filter may draw on the finished row above. Failures leave as exceptions, and no
 * state outlives a call.
 */
#include "platform/engine/texture/png_direct_decoder.h"

#include <libdeflate.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::PngDirectDecoder {
namespace {

constexpr int ColorTypeRgb = 2;
constexpr int ColorTypeRgba = 6;
constexpr std::size_t SignatureBytes = 8;
constexpr std::uint32_t LargestChunk = 0x7fffffff;

[[noreturn]] void Fail(const std::string& reason) { throw ImageDecodeException("PNG decoding failed: " + reason); }

std::uint32_t BigEndian(const std::uint8_t* at) {
  return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) | (std::uint32_t{at[2]} << 8) | at[3];
}

// The image data of every IDAT chunk, joined; everything else is only checked.
std::vector<std::uint8_t> ImageData(std::span<const std::uint8_t> png) {
  std::vector<std::span<const std::uint8_t>> parts;
  std::size_t total = 0;
  bool dataEnded = false;
  // The signature is stepped over, not compared; png must hold at least its eight bytes, or the
  // unsigned subtraction below wraps.
  for (std::size_t at = SignatureBytes;;) {
    if (png.size() - at < 12) Fail("the data ends inside a chunk");
    const std::uint32_t length = BigEndian(&png[at]);
    // Subtracting from the size, not adding to length, keeps the test free of overflow and at
    // within the data.
    if (length > LargestChunk || png.size() - at - 12 < length) Fail("the data ends inside a chunk");
    const std::string_view type(reinterpret_cast<const char*>(&png[at + 4]), 4);
    const std::uint8_t* typeAndData = &png[at + 4];
    // The CRC covers type and data but not the length field: 17 bytes for a 13-byte IHDR.
    if (crc32_z(0, typeAndData, 4 + std::size_t{length}) != BigEndian(typeAndData + 4 + length))
      Fail("a chunk's CRC does not match");
    const std::span<const std::uint8_t> data(typeAndData + 4, length);
    const bool first = at == SignatureBytes;
    at += 12 + std::size_t{length};

    if (type == "IEND") {
      if (length != 0 || at != png.size())
        throw ImageDecodeException("PNG data does not end with a complete IEND chunk");
      break;
    }
    if (type == "IDAT") {
      if (dataEnded) Fail("the image data is not in consecutive chunks");
      parts.push_back(data);
      total += length;
    } else if (first != (type == "IHDR")) {
      Fail("the header is not the first chunk, or not the only one");
    } else {
      // IDAT, tEXt, IDAT therefore fails at the second IDAT.
      if (!parts.empty()) dataEnded = true;
      // A critical chunk this decoder does not know changes what the image means.
      const bool critical = (type[0] & 0x20) == 0;
      // An upper-case first letter marks a critical chunk. PLTE passes unused, being only a
      // suggested palette for truecolour images.
      if (critical && type != "IHDR" && type != "PLTE") Fail("unexpected critical chunk " + std::string(type));
    }
  }
  if (parts.empty()) Fail("no image data");
  std::vector<std::uint8_t> joined;
  joined.reserve(total);
  for (const auto part : parts) joined.insert(joined.end(), part.begin(), part.end());
  return joined;
}

struct DecompressorDeleter {
  void operator()(libdeflate_decompressor* decompressor) const { libdeflate_free_decompressor(decompressor); }
};

void Inflate(const std::vector<std::uint8_t>& stream, std::vector<std::uint8_t>& raw) {
  std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> decompressor(libdeflate_alloc_decompressor());
  if (!decompressor) throw std::bad_alloc();
  std::size_t produced = 0;
  const libdeflate_result result = libdeflate_zlib_decompress(decompressor.get(), stream.data(), stream.size(),
                                                              raw.data(), raw.size(), &produced);
  // raw has exactly the image's size, so running out of space means surplus data. Too little data
  // still counts as success when produced is passed, hence the separate check below.
  if (result == LIBDEFLATE_INSUFFICIENT_SPACE) Fail("the image data is longer than the image");
  if (result != LIBDEFLATE_SUCCESS) Fail("the image data is not a valid zlib stream");
  if (produced != raw.size()) Fail("the image data is shorter than the image");
}

// Picks the neighbour nearest to left + up - upLeft; ties go to left, then up, an order the format
// fixes. With 10, 20 and 12 the estimate is 18, the distances 8, 2 and 6, and up wins.
std::uint8_t Paeth(int left, int up, int upLeft) {
  const int estimate = left + up - upLeft;
  const int toLeft = std::abs(estimate - left);
  const int toUp = std::abs(estimate - up);
  const int toUpLeft = std::abs(estimate - upLeft);
  if (toLeft <= toUp && toLeft <= toUpLeft) return static_cast<std::uint8_t>(left);
  return static_cast<std::uint8_t>(toUp <= toUpLeft ? up : upLeft);
}

// One scanline back to pixels; prior is the row above it in the picture (zeros above the top row).
void Unfilter(std::uint8_t filter, const std::uint8_t* in, const std::uint8_t* prior, std::uint8_t* out,
              std::size_t bytes, std::size_t pixelBytes) {
  switch (filter) {
    case 0:
      std::memcpy(out, in, bytes);
      return;
    case 1:
      // Adds the same channel of the pixel to the left, already rebuilt, modulo 256: 200 + 100
      // gives 44.
      for (std::size_t i = 0; i < bytes; ++i) out[i] = static_cast<std::uint8_t>(in[i] + (i >= pixelBytes ? out[i - pixelBytes] : 0));
      return;
    case 2:
      for (std::size_t i = 0; i < bytes; ++i) out[i] = static_cast<std::uint8_t>(in[i] + prior[i]);
      return;
    case 3:
      for (std::size_t i = 0; i < bytes; ++i) {
        const int left = i >= pixelBytes ? out[i - pixelBytes] : 0;
        // The sum is halved as an int: 255 and 254 give 254, where a byte sum would wrap and give
        // 126.
        out[i] = static_cast<std::uint8_t>(in[i] + ((left + prior[i]) >> 1));
      }
      return;
    case 4:
      for (std::size_t i = 0; i < bytes; ++i) {
        const int left = i >= pixelBytes ? out[i - pixelBytes] : 0;
        const int upLeft = i >= pixelBytes ? prior[i - pixelBytes] : 0;
        out[i] = static_cast<std::uint8_t>(in[i] + Paeth(left, prior[i], upLeft));
      }
      return;
    default:
      Fail("unknown row filter " + std::to_string(filter));
  }
}

}  // namespace

bool Reads(int bitDepth, int colorType, int interlace, bool transparentColour) {
  return bitDepth == 8 && interlace == 0 &&
         ((colorType == ColorTypeRgb && !transparentColour) || colorType == ColorTypeRgba);
}

PngImage Decode(std::span<const std::uint8_t> png, int width, int height, TextureFormat format) {
  const std::vector<std::uint8_t> stream = ImageData(png);
  // Also the distance the filters look back, so format must match the file's channels: RGB24 for
  // colour type 2, RGBA32 for 6.
  const std::size_t pixelBytes = BytesPerPixel(format);
  const std::size_t rowBytes = static_cast<std::size_t>(width) * pixelBytes;
  // One filter byte precedes each row: 2 x 3 RGB pixels take (6 + 1) * 3 = 21 bytes.
  std::vector<std::uint8_t> raw((rowBytes + 1) * static_cast<std::size_t>(height));
  Inflate(stream, raw);

  PngImage image;
  image.width = width;
  image.height = height;
  image.format = format;
  image.pixels.resize(rowBytes * static_cast<std::size_t>(height));
  const std::vector<std::uint8_t> zeros(rowBytes);
  // PNG rows run from the top; the image is kept bottom row first, so the row above sits one row higher.
  for (std::size_t row = 0; row < static_cast<std::size_t>(height); ++row) {
    const std::uint8_t* scanline = raw.data() + row * (rowBytes + 1);
    std::uint8_t* out = image.pixels.data() + (static_cast<std::size_t>(height) - 1 - row) * rowBytes;
    const std::uint8_t* prior = row == 0 ? zeros.data() : out + rowBytes;
    Unfilter(scanline[0], scanline + 1, prior, out, rowBytes, pixelBytes);
  }
  return image;
}

}  // namespace Engine::PngDirectDecoder
