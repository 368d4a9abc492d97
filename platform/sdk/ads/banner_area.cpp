/*
 * Keeps the last published banner rectangle in one static slot and derives from it how much of the
 * screen's bottom and top it covers.
 */
#include "platform/sdk/ads/banner_area.h"

#include "platform/engine/input/screen.h"

namespace Sdk::Ads {
namespace {

// Within half a pixel of an edge counts as touching it.
constexpr float EdgeSlack = 0.5f;

std::optional<Engine::Rect>& Shown() {
  static std::optional<Engine::Rect> shown;
  return shown;
}

}  // namespace

void BannerArea::Publish(std::optional<Engine::Rect> screenRect) { Shown() = screenRect; }

BannerInsets BannerArea::Insets() {
  const auto& rect = Shown();
  if (!rect) return {};
  const auto screenHeight = static_cast<float>(Engine::Screen::height());
  BannerInsets insets;
  if (rect->y <= EdgeSlack) insets.bottom = rect->y + rect->height;
  // On a 1920 pixel high screen, a banner at y 1770 and 150 high reaches the top, so this inset is
  // 150.
  if (rect->y + rect->height >= screenHeight - EdgeSlack) insets.top = screenHeight - rect->y;
  return insets;
}

}  // namespace Sdk::Ads
