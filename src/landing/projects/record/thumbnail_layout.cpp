#include "src/landing/projects/record/thumbnail_layout.h"

namespace Tabula::Landing::Core {

ThumbnailLayout ThumbnailLayout::For(int boardWidth, int boardHeight, int thumbWidth, int thumbHeight) {
  const auto w = static_cast<float>(boardWidth);
  const auto h = static_cast<float>(boardHeight);
  const auto tw = static_cast<float>(thumbWidth);
  const auto th = static_cast<float>(thumbHeight);
  // A scaled side below an int's range is the float's, as stored thumbnails have it. Past that no thumbnail
  // was ever stored (the conversion overflowed), so it is computed exactly instead, in integers: a side is at
  // most an int times the thumbnail's, well inside 64 bits.
  constexpr float IntRange = 2147483648.0f;
  const std::int64_t W = boardWidth;
  const std::int64_t H = boardHeight;
  const std::int64_t TW = thumbWidth;
  const std::int64_t TH = thumbHeight;

  // Offsets come from the unrounded scaled size; conversions truncate toward zero.
  if (w / h > tw / th) {
    const float a = th / h * w;
    if (a >= IntRange) return {TH * W / H, thumbHeight, (TH * W - TW * H) / (2 * H), 0};
    return {static_cast<std::int64_t>(a), thumbHeight, a > tw ? static_cast<std::int64_t>((a - tw) * 0.5f) : 0, 0};
  }
  const float d = tw / w * h;
  if (d >= IntRange) return {thumbWidth, TW * H / W, 0, (TW * H - TH * W) / (2 * W)};
  return {thumbWidth, static_cast<std::int64_t>(d), 0, static_cast<std::int64_t>((d - th) * 0.5f)};
}

}  // namespace Tabula::Landing::Core
