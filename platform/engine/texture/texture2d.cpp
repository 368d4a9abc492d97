#include "platform/engine/texture/texture2d.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/engine/system/exceptions.h"
#include "platform/engine/system/to_text.h"
#include "platform/engine/texture/png_codec.h"
#include "platform/engine/texture/render_texture.h"

namespace Engine {

namespace {

std::string SizeText(int width, int height) { return ToText(width) + " x " + ToText(height); }

// NaN reads as 0, like a coordinate left of the picture.
float Clamp01(float value) { return value > 0.0f ? std::min(value, 1.0f) : 0.0f; }

// Where a clipped run of source pixels starts and ends, and how far its destination lies from it.
struct ClippedRun {
  int begin = 0;
  int end = 0;
  int shift = 0;
};

// Source pixels [start, start + length) that lie inside a source of sourceSize pixels and land, shifted to
// dest, inside a destination of destSize pixels.
ClippedRun ClipCopy(float start, float length, int sourceSize, int dest, int destSize) {
  if (!std::isfinite(start) || !std::isfinite(length))
    throw ArgumentException("ReadPixels needs a finite rectangle", "source");
  double from = std::floor(static_cast<double>(start));
  double to = from + std::floor(static_cast<double>(length));
  double shift = dest - from;
  double begin = std::max({from, 0.0, -shift});
  double end = std::min({to, static_cast<double>(sourceSize), destSize - shift});
  if (begin >= end) return {};
  return {static_cast<int>(begin), static_cast<int>(end), static_cast<int>(shift)};
}

}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, bool /*mipChain*/)
    : width_(width), height_(height), format_(format) {
  if (width <= 0 || height <= 0)
    throw ArgumentException("A texture needs a positive size, got " + SizeText(width, height), "width");
  pixels_.resize(RowBytes() * static_cast<std::size_t>(height));
}

std::vector<Color32> Texture2D::GetPixels32() const {
  std::vector<Color32> colors(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  if (format_ == TextureFormat::RGBA32) {
    std::memcpy(colors.data(), pixels_.data(), pixels_.size());
    return colors;
  }
  const std::uint8_t* pixel = pixels_.data();
  for (Color32& color : colors) {
    color = Color32(pixel[0], pixel[1], pixel[2], 255);
    pixel += 3;
  }
  return colors;
}

void Texture2D::SetPixels32(std::span<const Color32> colors) {
  const std::size_t count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  if (colors.size() != count)
    throw ArgumentException("SetPixels32 needs " + ToText(count) + " colours for a " + SizeText(width_, height_) +
                                " texture, got " + ToText(colors.size()),
                            "colors");
  if (format_ == TextureFormat::RGBA32) {
    std::memcpy(pixels_.data(), colors.data(), pixels_.size());
    return;
  }
  std::uint8_t* pixel = pixels_.data();
  for (const Color32& color : colors) {
    pixel[0] = color.r;
    pixel[1] = color.g;
    pixel[2] = color.b;
    pixel += 3;
  }
}

Color32 Texture2D::Pixel32(int x, int y) const {
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const std::uint8_t* pixel = pixels_.data() + Offset(x, y);
  return Color32(pixel[0], pixel[1], pixel[2], format_ == TextureFormat::RGBA32 ? pixel[3] : 255);
}

Color Texture2D::GetPixel(int x, int y) const { return Color(Pixel32(x, y)); }

Color Texture2D::GetPixelBilinear(float u, float v) const {
  // Pixel centres sit at half-pixel positions.
  float x = Clamp01(u) * static_cast<float>(width_) - 0.5f;
  float y = Clamp01(v) * static_cast<float>(height_) - 0.5f;
  float left = std::floor(x);
  float bottom = std::floor(y);
  float fx = x - left;
  float fy = y - bottom;
  int x0 = static_cast<int>(left);
  int y0 = static_cast<int>(bottom);
  Color lower = Color::LerpUnclamped(GetPixel(x0, y0), GetPixel(x0 + 1, y0), fx);
  Color upper = Color::LerpUnclamped(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), fx);
  return Color::LerpUnclamped(lower, upper, fy);
}

void Texture2D::CheckRow(int y) const {
  if (y < 0 || y >= height_)
    throw ArgumentOutOfRangeException("y", "Row " + ToText(y) + " is outside a texture of height " + ToText(height_));
}

std::span<std::uint8_t> Texture2D::Row(int y) {
  CheckRow(y);
  return std::span<std::uint8_t>(pixels_).subspan(Offset(0, y), RowBytes());
}

std::span<const std::uint8_t> Texture2D::Row(int y) const {
  CheckRow(y);
  return std::span<const std::uint8_t>(pixels_).subspan(Offset(0, y), RowBytes());
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const { return PngCodec::Encode(width_, height_, format_, pixels_); }

void Texture2D::LoadImage(std::span<const std::uint8_t> png) {
  PngImage image = PngCodec::Decode(png);
  width_ = image.width;
  height_ = image.height;
  format_ = image.format;
  pixels_ = std::move(image.pixels);
  Apply();
}

void Texture2D::ReadPixels(Rect source, int destX, int destY) {
  const RenderTexture* active = RenderTexture::active();
  if (active == nullptr) throw InvalidOperationException("ReadPixels needs an active render texture");
  ClippedRun columns = ClipCopy(source.x, source.width, active->width(), destX, width_);
  ClippedRun rows = ClipCopy(source.y, source.height, active->height(), destY, height_);
  if (columns.begin == columns.end || rows.begin == rows.end) return;

  std::span<const Color32> from = active->pixels();
  const std::size_t bytes = BytesPerPixel(format_);
  for (int y = rows.begin; y < rows.end; ++y) {
    const Color32* pixel = from.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(active->width());
    std::uint8_t* out = pixels_.data() + Offset(columns.begin + columns.shift, y + rows.shift);
    for (int x = columns.begin; x < columns.end; ++x, out += bytes) {
      const Color32 color = pixel[x];
      out[0] = color.r;
      out[1] = color.g;
      out[2] = color.b;
      if (bytes == 4) out[3] = color.a;
    }
  }
}

}  // namespace Engine
