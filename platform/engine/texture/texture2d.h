#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "platform/engine/system/color.h"
#include "platform/engine/system/rect.h"
#include "platform/engine/texture/texture_format.h"

namespace Engine {

// A readable, writable picture kept in memory, 3 bytes a pixel for RGB24 and 4 for RGBA32. Rows run from the
// bottom of the picture upwards and pixel (x, y) is entry y * width + x of GetPixels32. Writes stay in memory
// until Apply, which bumps Version; the renderer uploads a texture whose version moved since it last looked.
// Every write also widens the range of dirty rows, which the renderer reads and clears when it uploads, so
// that a change that touched a few rows of a large texture sends only those rows.
class Texture2D {
 public:
  // Rows first to last, both inclusive, 0 being the bottom row.
  struct RowRange {
    int first = 0;
    int last = 0;
    friend bool operator==(const RowRange&, const RowRange&) = default;
  };

  // The mipmap flag is ignored: textures here have a single level.
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = true);
  Texture2D(const Texture2D&) = delete;
  Texture2D& operator=(const Texture2D&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  TextureFormat format() const { return format_; }

  // RGB24 pixels read with alpha 255.
  std::vector<Color32> GetPixels32() const;
  // Needs exactly width * height colours; RGB24 drops their alpha.
  void SetPixels32(std::span<const Color32> colors);

  // Coordinates outside the texture read the nearest edge pixel.
  Color GetPixel(int x, int y) const;
  // Coordinates outside the texture are ignored.
  void SetPixel(int x, int y, Color32 color) {
    if (!Contains(x, y)) return;
    MarkRowDirty(y);
    std::uint8_t* pixel = pixels_.data() + Offset(x, y);
    pixel[0] = color.r;
    pixel[1] = color.g;
    pixel[2] = color.b;
    if (format_ == TextureFormat::RGBA32) pixel[3] = color.a;
  }
  void SetPixel(int x, int y, Color color) { SetPixel(x, y, Color32(color)); }

  // The colour at normalised coordinates (0..1 across the whole picture), interpolated between the four
  // nearest pixel centres; coordinates beyond the edges read the edge.
  Color GetPixelBilinear(float u, float v) const;

  // Row y (0 is the bottom row) as width * BytesPerPixel(format) bytes, for loops over many pixels. Taking
  // a writable row marks it dirty.
  std::span<std::uint8_t> Row(int y);
  std::span<const std::uint8_t> Row(int y) const;

  void Apply() { ++version_; }
  // Starts at 0 and grows with every Apply and LoadImage.
  std::uint64_t Version() const { return version_; }

  // The rows written since the last ClearDirtyRows (SetPixel, writable Row, SetPixels32, ReadPixels,
  // LoadImage), or nothing when none was. A new texture starts with every row dirty: none was uploaded yet.
  std::optional<RowRange> DirtyRows() const {
    if (dirtyFirst_ > dirtyLast_) return std::nullopt;
    return RowRange{dirtyFirst_, dirtyLast_};
  }
  void ClearDirtyRows() {
    dirtyFirst_ = std::numeric_limits<int>::max();
    dirtyLast_ = -1;
  }

  std::vector<std::uint8_t> EncodeToPNG() const;
  // Replaces size, format and pixels with the decoded image: RGB24 for images without transparency,
  // RGBA32 otherwise, then applies. On failure throws ImageDecodeException and leaves the texture as it was.
  void LoadImage(std::span<const std::uint8_t> png);

  // Copies the rectangle source of the active render texture (y from its bottom edge) into this texture with
  // its bottom-left corner at (destX, destY). Fractions of the rectangle are dropped; pixels falling outside
  // either surface are skipped. Throws InvalidOperationException when no render texture is active.
  void ReadPixels(Rect source, int destX, int destY);

 private:
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  std::size_t Offset(int x, int y) const {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) *
           BytesPerPixel(format_);
  }
  std::size_t RowBytes() const { return static_cast<std::size_t>(width_) * BytesPerPixel(format_); }
  Color32 Pixel32(int x, int y) const;
  void MarkRowDirty(int y) {
    if (y < dirtyFirst_) dirtyFirst_ = y;
    if (y > dirtyLast_) dirtyLast_ = y;
  }
  void MarkAllRowsDirty() {
    dirtyFirst_ = 0;
    dirtyLast_ = height_ - 1;
  }
  void CheckRow(int y) const;

  int width_;
  int height_;
  TextureFormat format_;
  std::vector<std::uint8_t> pixels_;
  std::uint64_t version_ = 0;
  int dirtyFirst_ = 0;
  int dirtyLast_ = -1;
};

}  // namespace Engine
