#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/engine/system/exceptions.h"
#include "platform/engine/texture/texture_format.h"

namespace Engine {

// Raised for PNG data that cannot be decoded: malformed, truncated, failing a checksum, or too large.
class ImageDecodeException : public Exception {
 public:
  using Exception::Exception;
};

// The row filter the encoder applies: one fixed filter for every row, or per row the best of all five.
enum class PngFilter { None, Sub, Up, Average, Paeth, Adaptive };

enum class PngStrategy { Default, Filtered, Rle };

// The defaults give the smallest file among the settings that encode a typical 1080 x 2400 board within
// 35 ms: mostly white boards compress well enough without row filters, and filtering costs more than it saves.
struct PngEncodeOptions {
  int compressionLevel = 2;
  PngFilter filter = PngFilter::None;
  PngStrategy strategy = PngStrategy::Default;
};

// 8 bits a channel, rows from the bottom of the image upwards, as textures keep them.
struct PngImage {
  int width = 0;
  int height = 0;
  TextureFormat format = TextureFormat::RGBA32;
  std::vector<std::uint8_t> pixels;
};

class PngCodec {
 public:
  // Decoding refuses images with more pixels than this, before allocating anything for them.
  static inline std::uint64_t maxPixels = 8192ull * 8192ull;

  // RGB24 becomes an 8-bit RGB PNG, RGBA32 an 8-bit RGBA PNG. pixels holds width x height pixels, bottom row first.
  static std::vector<std::uint8_t> Encode(int width, int height, TextureFormat format,
                                          std::span<const std::uint8_t> pixels, const PngEncodeOptions& options = {});

  // Images without any transparency (grey, RGB, palette without tRNS) decode as RGB24, all others as RGBA32;
  // 16-bit channels are reduced to 8 bits. Throws ImageDecodeException.
  static PngImage Decode(std::span<const std::uint8_t> png);
};

}  // namespace Engine
