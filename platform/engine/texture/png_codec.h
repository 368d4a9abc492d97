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

// 8 bits a channel, rows from the bottom of the image upwards, as textures keep them.
struct PngImage {
  int width = 0;
  int height = 0;
  TextureFormat format = TextureFormat::RGBA32;
  std::vector<std::uint8_t> pixels;
};

struct PngSize {
  int width = 0;
  int height = 0;
};

class PngCodec {
 public:
  // Decoding refuses images with more pixels than this, before allocating anything for them.
  static inline std::uint64_t maxPixels = 8192ull * 8192ull;

  // RGB24 becomes an 8-bit RGB PNG, RGBA32 an 8-bit RGBA PNG. pixels holds width x height pixels, bottom row first.
  // Large images compress in parallel, spread over the cores.
  static std::vector<std::uint8_t> Encode(int width, int height, TextureFormat format,
                                          std::span<const std::uint8_t> pixels);

  // Images without any transparency (grey, RGB, palette without tRNS) decode as RGB24, all others as RGBA32;
  // 16-bit channels are reduced to 8 bits. Throws ImageDecodeException.
  static PngImage Decode(std::span<const std::uint8_t> png);

  // The size the header declares, read without decoding anything else, so that a caller can refuse an
  // image before memory is taken for it. Throws ImageDecodeException, as Decode does for a bad header.
  static PngSize ReadSize(std::span<const std::uint8_t> png);
};

}  // namespace Engine
