#pragma once

#include <cstddef>

namespace Engine {

// Pixel layouts of a texture: 8 bits a channel, channels in r, g, b(, a) order.
enum class TextureFormat { RGB24, RGBA32 };

constexpr std::size_t BytesPerPixel(TextureFormat format) { return format == TextureFormat::RGB24 ? 3 : 4; }

}  // namespace Engine
