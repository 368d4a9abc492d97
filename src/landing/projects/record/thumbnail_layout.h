#pragma once

#include <cstdint>

namespace Tabula::Landing::Core {

// How a board becomes a thumbnail: scaled, keeping its aspect ratio, to the smallest size that covers the
// thumbnail, then the middle of that cut out. Computed in single precision so that the scaled size and the
// offsets are exactly those that the stored thumbnails have always had. A board a pixel wide and millions
// high scales to billions of rows, so the sizes and offsets are 64-bit, and sides past an int's range are
// computed exactly: every board a PNG can bring has its layout, the cut wholly inside the scaled picture.
struct ThumbnailLayout {
  std::int64_t scaledWidth = 0;
  std::int64_t scaledHeight = 0;
  std::int64_t xOffset = 0;
  std::int64_t yOffset = 0;  // from the bottom edge

  // Sizes of at least one pixel.
  static ThumbnailLayout For(int boardWidth, int boardHeight, int thumbWidth, int thumbHeight);

  bool operator==(const ThumbnailLayout&) const = default;
};

}  // namespace Tabula::Landing::Core
