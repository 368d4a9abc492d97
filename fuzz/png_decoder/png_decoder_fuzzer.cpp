// Any bytes as a PNG: the decoder answers an image or ImageDecodeException, within its size limits.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/engine/texture/png_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const Engine::PngImage image = Engine::PngCodec::Decode(std::span(data, size));
    const std::size_t channels = image.format == Engine::TextureFormat::RGB24 ? 3 : 4;
    if (image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * channels)
      __builtin_trap();
  } catch (const Engine::ImageDecodeException&) {
  }
  return 0;
}
