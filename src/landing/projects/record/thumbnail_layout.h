#pragma once

namespace Tabula::Landing::Core {

// How a board becomes a thumbnail: scaled, keeping its aspect ratio, to the smallest size that covers the
// thumbnail, then the middle of that cut out. Computed in single precision so that the scaled size and the
// offsets are exactly those that the stored thumbnails have always had.
struct ThumbnailLayout {
  int scaledWidth = 0;
  int scaledHeight = 0;
  int xOffset = 0;
  int yOffset = 0;  // from the bottom edge

  static ThumbnailLayout For(int boardWidth, int boardHeight, int thumbWidth, int thumbHeight);

  bool operator==(const ThumbnailLayout&) const = default;
};

}  // namespace Tabula::Landing::Core
