#pragma once

#include <optional>

#include "platform/engine/system/rect.h"

namespace Sdk::Ads {

// How far a shown banner reaches into the screen from its bottom and from its top edge, in screen
// pixels; both zero without a banner on the screen (or with one that touches neither edge).
struct BannerInsets {
  float bottom = 0.0f;
  float top = 0.0f;
  bool operator==(const BannerInsets&) const = default;
};

// Where the banner on the screen lies, as the banner publishes it, for layouts that keep their
// controls clear of it. Main thread only.
class BannerArea {
 public:
  BannerArea() = delete;

  // The shown banner's rectangle in screen pixels (origin at the bottom left), or nothing once no
  // banner shows.
  static void Publish(std::optional<Engine::Rect> screenRect);
  static BannerInsets Insets();
};

}  // namespace Sdk::Ads
