#include "src/landing/projects/record/thumbnail_layout.h"

namespace Tabula::Landing::Core {

ThumbnailLayout ThumbnailLayout::For(int boardWidth, int boardHeight, int thumbWidth, int thumbHeight) {
  const auto w = static_cast<float>(boardWidth);
  const auto h = static_cast<float>(boardHeight);
  const auto tw = static_cast<float>(thumbWidth);
  const auto th = static_cast<float>(thumbHeight);

  // Offsets come from the unrounded scaled size; conversions to int truncate toward zero.
  if (w / h > tw / th) {
    const float a = th / h * w;
    return {static_cast<int>(a), thumbHeight, a > tw ? static_cast<int>((a - tw) * 0.5f) : 0, 0};
  }
  const float d = tw / w * h;
  return {thumbWidth, static_cast<int>(d), 0, static_cast<int>((d - th) * 0.5f)};
}

}  // namespace Tabula::Landing::Core
