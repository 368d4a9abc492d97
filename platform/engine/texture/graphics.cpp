#include "platform/engine/texture/graphics.h"

#include <algorithm>
#include <vector>

#include "platform/engine/texture/axis_filter.h"

namespace Engine::Graphics {

namespace {

std::uint8_t ToChannel(float value) { return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f) + 0.5f); }

// Separable: each target row first gathers its weighted source rows into one float row (a straight,
// vectorisable loop over bytes), which is then filtered across.
template <std::size_t Bytes>
void Resample(const Texture2D& source, RenderTexture& target) {
  const AxisFilter rows(source.height(), target.height());
  const AxisFilter columns(source.width(), target.width());
  std::vector<float> gathered(static_cast<std::size_t>(source.width()) * Bytes);
  std::span<Color32> out = target.pixels();

  for (int y = 0; y < target.height(); ++y) {
    std::fill(gathered.begin(), gathered.end(), 0.0f);
    for (const AxisFilter::Tap& tap : rows.TapsOf(y)) {
      std::span<const std::uint8_t> row = source.Row(tap.index);
      for (std::size_t i = 0; i < gathered.size(); ++i) gathered[i] += tap.weight * row[i];
    }
    Color32* pixel = out.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(target.width());
    for (int x = 0; x < target.width(); ++x, ++pixel) {
      float sum[Bytes] = {};
      for (const AxisFilter::Tap& tap : columns.TapsOf(x)) {
        const float* channel = gathered.data() + static_cast<std::size_t>(tap.index) * Bytes;
        for (std::size_t c = 0; c < Bytes; ++c) sum[c] += tap.weight * channel[c];
      }
      std::uint8_t alpha = 255;
      if constexpr (Bytes == 4) alpha = ToChannel(sum[3]);
      *pixel = Color32(ToChannel(sum[0]), ToChannel(sum[1]), ToChannel(sum[2]), alpha);
    }
  }
}

}  // namespace

void Blit(const Texture2D& source, RenderTexture& target) {
  if (source.format() == TextureFormat::RGB24)
    Resample<3>(source, target);
  else
    Resample<4>(source, target);
}

}  // namespace Engine::Graphics
