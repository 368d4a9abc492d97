/*
 * Re-reads the banner insets on each update and writes them, converted from pixels to canvas
 * units, as the offsets of its own rectangle, so the area follows a banner that appears, resizes
 * or goes.
 */
#include "app/scene/banner_clearance.h"

#include "app/scene/scene_parts.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/sdk/ads/banner_area.h"

namespace Tabula::App {

void BannerClearance::Update() {
  const auto rect = gameObject()->GetComponent<Engine::UI::RectTransform>();
  if (!rect) return;
  const Sdk::Ads::BannerInsets insets = Sdk::Ads::BannerArea::Insets();
  const float unitsPerPixel = 1.0f / SceneParts::PixelsPerUnit();
  rect->SetOffsetMin({0.0f, insets.bottom * unitsPerPixel});
  // Negative because an upper offset moves the edge down only below zero: 100 pixels at 2 pixels
  // per unit give -50.
  rect->SetOffsetMax({0.0f, -insets.top * unitsPerPixel});
}

Engine::GameObject& AddBannerClearArea(Engine::GameObject& parent, const std::string& name) {
  auto& area = SceneParts::AddStretched(parent, name);
  area.AddComponent<BannerClearance>();
  return area;
}

}  // namespace Tabula::App
