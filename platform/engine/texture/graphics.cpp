#include "platform/engine/texture/graphics.h"

#include <algorithm>
#include <vector>

#include "platform/engine/system/exceptions.h"
#include "platform/engine/system/parallel_for.h"
#include "platform/engine/system/to_text.h"
#include "platform/engine/texture/axis_filter.h"

namespace Engine::Graphics {

namespace {

std::uint8_t ToChannel(float value) { return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f) + 0.5f); }

// Target rows computed together on one thread; each band gathers into a row of its own.
constexpr int BandRows = 4;

// Target rows [firstRow, endRow) of the pixels below, into out with rows of stride pixels. Each target row
// first gathers its weighted source rows into one float row (a straight, vectorisable loop over bytes),
// which is then filtered across. Only the source columns the target's columns draw on are gathered: a cut
// from a very wide picture needs a few of its millions.
template <std::size_t Bytes>
void ResampleRows(const Texture2D& source, const AxisFilter& rows, const AxisFilter& columns, std::int64_t firstRow,
                  std::int64_t endRow, std::int64_t x0, int width, Color32* out, std::size_t stride) {
  const auto [firstColumn, endColumn] = columns.SourceSpan();
  const std::size_t from = static_cast<std::size_t>(firstColumn) * Bytes;
  std::vector<float> gathered(static_cast<std::size_t>(endColumn - firstColumn) * Bytes);
  for (std::int64_t y = firstRow; y < endRow; ++y) {
    std::fill(gathered.begin(), gathered.end(), 0.0f);
    for (const AxisFilter::Tap& tap : rows.TapsOf(y)) {
      const std::uint8_t* row = source.Row(tap.index).data() + from;
      for (std::size_t i = 0; i < gathered.size(); ++i) gathered[i] += tap.weight * row[i];
    }
    Color32* pixel = out + static_cast<std::size_t>(y - firstRow) * stride;
    for (std::int64_t x = x0; x < x0 + width; ++x, ++pixel) {
      float sum[Bytes] = {};
      for (const AxisFilter::Tap& tap : columns.TapsOf(x)) {
        const float* channel = gathered.data() + static_cast<std::size_t>(tap.index - firstColumn) * Bytes;
        for (std::size_t c = 0; c < Bytes; ++c) sum[c] += tap.weight * channel[c];
      }
      std::uint8_t alpha = 255;
      if constexpr (Bytes == 4) alpha = ToChannel(sum[3]);
      *pixel = Color32(ToChannel(sum[0]), ToChannel(sum[1]), ToChannel(sum[2]), alpha);
    }
  }
}

// The pixels [x0, x0 + width) x [y0, y0 + height) of the source scaled to scaledWidth x scaledHeight, into out
// with rows of stride pixels. Separable, and rows depend on nothing but the source, so bands of them run in
// parallel.
template <std::size_t Bytes>
void Resample(const Texture2D& source, std::int64_t scaledWidth, std::int64_t scaledHeight, std::int64_t x0,
              std::int64_t y0, int width, int height, Color32* out, std::size_t stride) {
  const AxisFilter rows(source.height(), scaledHeight, y0, height);
  const AxisFilter columns(source.width(), scaledWidth, x0, width);
  const auto bands = static_cast<std::size_t>((height + BandRows - 1) / BandRows);
  ParallelFor(bands, [&](std::size_t band) {
    const std::int64_t first = y0 + static_cast<std::int64_t>(band) * BandRows;
    ResampleRows<Bytes>(source, rows, columns, first, std::min<std::int64_t>(first + BandRows, y0 + height), x0, width,
                        out + static_cast<std::size_t>(first - y0) * stride, stride);
  });
}

void Resample(const Texture2D& source, std::int64_t scaledWidth, std::int64_t scaledHeight, std::int64_t x0,
              std::int64_t y0, int width, int height, Color32* out, std::size_t stride) {
  if (source.format() == TextureFormat::RGB24)
    Resample<3>(source, scaledWidth, scaledHeight, x0, y0, width, height, out, stride);
  else
    Resample<4>(source, scaledWidth, scaledHeight, x0, y0, width, height, out, stride);
}

}  // namespace

void Blit(const Texture2D& source, RenderTexture& target) {
  Resample(source, target.width(), target.height(), 0, 0, target.width(), target.height(), target.pixels().data(),
           static_cast<std::size_t>(target.width()));
}

void BlitCrop(const Texture2D& source, std::int64_t scaledWidth, std::int64_t scaledHeight, std::int64_t x,
              std::int64_t y, Texture2D& target) {
  if (scaledWidth <= 0 || scaledHeight <= 0)
    throw ArgumentException("A scaled copy needs a positive size, got " + ToText(scaledWidth) + " x " +
                                ToText(scaledHeight),
                            "scaledWidth");
  // Only the part of the rectangle that lies on the scaled picture is computed; the rest stays transparent black.
  const std::int64_t left = std::max<std::int64_t>(x, 0);
  const std::int64_t bottom = std::max<std::int64_t>(y, 0);
  const std::int64_t right = std::min(x + target.width(), scaledWidth);
  const std::int64_t top = std::min(y + target.height(), scaledHeight);
  const auto stride = static_cast<std::size_t>(target.width());
  std::vector<Color32> pixels(stride * static_cast<std::size_t>(target.height()), Color32(0, 0, 0, 0));
  // The run on each axis is at most the target's side.
  if (left < right && bottom < top)
    Resample(source, scaledWidth, scaledHeight, left, bottom, static_cast<int>(right - left),
             static_cast<int>(top - bottom),
             pixels.data() + static_cast<std::size_t>(bottom - y) * stride + static_cast<std::size_t>(left - x),
             stride);
  target.SetPixels32(pixels);
}

}  // namespace Engine::Graphics
