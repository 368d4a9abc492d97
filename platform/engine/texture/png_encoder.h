#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/engine/texture/texture_format.h"

namespace Engine::PngEncoder {

// The stripes an image of this size is split into when concurrency threads compress it: one per thread,
// unless stripes would get too small to compress well, and never more than the image has rows.
int StripeCount(int width, int height, TextureFormat format, unsigned concurrency);

// PngCodec::Encode with the rows split into the given number of stripes (at most one a row), each
// compressed as a deflate stream of its own, spread over the cores (ParallelFor). The arguments must be valid.
std::vector<std::uint8_t> Encode(int width, int height, TextureFormat format, std::span<const std::uint8_t> pixels,
                                 int stripes);

}  // namespace Engine::PngEncoder
