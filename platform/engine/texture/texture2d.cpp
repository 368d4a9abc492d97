#include "platform/engine/texture/texture2d.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "platform/engine/system/exceptions.h"
#include "platform/engine/system/to_text.h"
#include "platform/engine/texture/png_codec.h"
#include "platform/engine/texture/render_texture.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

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

// RGB24 bytes to Color32 and back through machine words, several pixels a step: 24 bytes of RGB are
// 8 pixels, 3 words one side and 4 the other. A texture of a phone screen's size is millions of pixels; a byte
// loop converts it several times slower.
std::uint64_t LoadWord(const void* from) {
  std::uint64_t word;
  std::memcpy(&word, from, sizeof word);
  return word;
}

void StoreWord(void* to, std::uint64_t word) { std::memcpy(to, &word, sizeof word); }

#if defined(__x86_64__)
// The low 12 bytes of rgb as four opaque pixels.
__attribute__((target("ssse3"))) void StoreSpread(Color32* at, __m128i rgb) {
  const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xff000000u));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(at), _mm_or_si128(_mm_shuffle_epi8(rgb, spread), opaque));
}

// Sixteen pixels a step with byte shuffles, on processors that have them (nearly every x86-64 one): the
// expanding direction also pays for the zero fill of the new array, so it needs this to stay near the speed
// of a plain copy. Answers how many pixels it converted.
__attribute__((target("ssse3"))) std::size_t ExpandRgbShuffled(const std::uint8_t* from, Color32* to,
                                                               std::size_t count) {
  std::size_t done = 0;
  for (; done + 16 <= count; done += 16, from += 48) {
    const __m128i x0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    const __m128i x1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 16));
    const __m128i x2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 32));
    StoreSpread(to + done, x0);
    StoreSpread(to + done + 4, _mm_alignr_epi8(x1, x0, 12));
    StoreSpread(to + done + 8, _mm_alignr_epi8(x2, x1, 8));
    StoreSpread(to + done + 12, _mm_srli_si128(x2, 4));
  }
  return done;
}

bool CanShuffle() {
  static const bool can = __builtin_cpu_supports("ssse3");
  return can;
}
#endif

void ExpandRgb(const std::uint8_t* from, Color32* to, std::size_t count) {
  std::size_t done = 0;
#if defined(__x86_64__)
  if (CanShuffle()) {
    done = ExpandRgbShuffled(from, to, count);
    from += done * 3;
  }
#endif
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t Opaque = 0xff000000ff000000u;
    constexpr std::uint64_t Low = 0x0000000000ffffffu;
    constexpr std::uint64_t High = 0x00ffffff00000000u;
    for (; done + 8 <= count; done += 8, from += 24) {
      // a = r0 g0 b0 r1 g1 b1 r2 g2, b = b2 r3 g3 b3 r4 g4 b4 r5, c = g5 b5 r6 g6 b6 r7 g7 b7
      const std::uint64_t a = LoadWord(from);
      const std::uint64_t b = LoadWord(from + 8);
      const std::uint64_t c = LoadWord(from + 16);
      StoreWord(to + done, (a & Low) | ((a << 8) & High) | Opaque);
      StoreWord(to + done + 2, (a >> 48) | ((b & 0xff) << 16) | ((b << 24) & High) | Opaque);
      StoreWord(to + done + 4,
                ((b >> 32) & Low) | ((b >> 24) & 0xff00000000u) | ((c << 40) & 0xffff0000000000u) | Opaque);
      StoreWord(to + done + 6, ((c >> 16) & Low) | ((c >> 8) & High) | Opaque);
    }
  }
  for (; done < count; ++done, from += 3) to[done] = Color32(from[0], from[1], from[2], 255);
}

void PackRgb(const Color32* from, std::uint8_t* to, std::size_t count) {
  std::size_t done = 0;
  if constexpr (std::endian::native == std::endian::little) {
    for (; done + 8 <= count; done += 8, to += 24) {
      // Two pixels a word: p = r g b a r g b a.
      const std::uint64_t p0 = LoadWord(from + done);
      const std::uint64_t p1 = LoadWord(from + done + 2);
      const std::uint64_t p2 = LoadWord(from + done + 4);
      const std::uint64_t p3 = LoadWord(from + done + 6);
      const std::uint64_t rgb0 = (p0 & 0xffffffu) | ((p0 >> 8) & 0xffffff000000u);
      const std::uint64_t rgb1 = (p1 & 0xffffffu) | ((p1 >> 8) & 0xffffff000000u);
      const std::uint64_t rgb2 = (p2 & 0xffffffu) | ((p2 >> 8) & 0xffffff000000u);
      const std::uint64_t rgb3 = (p3 & 0xffffffu) | ((p3 >> 8) & 0xffffff000000u);
      StoreWord(to, rgb0 | (rgb1 << 48));
      StoreWord(to + 8, (rgb1 >> 16) | (rgb2 << 32));
      StoreWord(to + 16, (rgb2 >> 32) | (rgb3 << 16));
    }
  }
  for (; done < count; ++done, to += 3) {
    to[0] = from[done].r;
    to[1] = from[done].g;
    to[2] = from[done].b;
  }
}

}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, bool /*mipChain*/)
    : width_(width), height_(height), format_(format) {
  if (width <= 0 || height <= 0)
    throw ArgumentException("A texture needs a positive size, got " + SizeText(width, height), "width");
  pixels_.resize(RowBytes() * static_cast<std::size_t>(height));
  MarkAllRowsDirty();
}

std::vector<Color32> Texture2D::GetPixels32() const {
  std::vector<Color32> colors(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  if (format_ == TextureFormat::RGBA32) {
    std::memcpy(colors.data(), pixels_.data(), pixels_.size());
    return colors;
  }
  ExpandRgb(pixels_.data(), colors.data(), colors.size());
  return colors;
}

void Texture2D::SetPixels32(std::span<const Color32> colors) {
  const std::size_t count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  if (colors.size() != count)
    throw ArgumentException("SetPixels32 needs " + ToText(count) + " colours for a " + SizeText(width_, height_) +
                                " texture, got " + ToText(colors.size()),
                            "colors");
  MarkAllRowsDirty();
  if (format_ == TextureFormat::RGBA32) {
    std::memcpy(pixels_.data(), colors.data(), pixels_.size());
    return;
  }
  PackRgb(colors.data(), pixels_.data(), colors.size());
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
  MarkRowDirty(y);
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
  MarkAllRowsDirty();
  Apply();
}

void Texture2D::ReadPixels(Rect source, int destX, int destY) {
  const RenderTexture* active = RenderTexture::active();
  if (active == nullptr) throw InvalidOperationException("ReadPixels needs an active render texture");
  ClippedRun columns = ClipCopy(source.x, source.width, active->width(), destX, width_);
  ClippedRun rows = ClipCopy(source.y, source.height, active->height(), destY, height_);
  if (columns.begin == columns.end || rows.begin == rows.end) return;

  MarkRowDirty(rows.begin + rows.shift);
  MarkRowDirty(rows.end - 1 + rows.shift);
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
