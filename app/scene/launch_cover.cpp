/*
 * Builds the cover shown at launch on a canvas of its own: first the opaque backdrop, then the
 * label, so that the text is drawn over it. The view goes on the canvas object itself and is
 * returned to the caller.
 */
#include "app/scene/launch_cover.h"

#include "app/scene/palette.h"
#include "app/scene/scene_parts.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/core/scene.h"
#include "platform/engine/ui/scene_building.h"
#include "src/ads/delivery/app_open_loading_view.h"

namespace Tabula::App {

std::shared_ptr<Orvane::Base::Ads::Delivery::AppOpenLoadingView> BuildLaunchCover(Engine::Scene& scene) {
  using namespace SceneParts;
  auto& root = Engine::UI::Build::AddCanvas(scene, "AppOpenLoadingCanvas", LaunchCoverSortingOrder, ReferenceWidth);
  AddImage(AddStretched(root, "background"), nullptr, Palette::CoverPaper, true);
  AddLabel(AddStretched(root, "loadingLabel"), "Loading...", 64.0f, Palette::CoverInk);
  return root.AddComponent<Orvane::Base::Ads::Delivery::AppOpenLoadingView>();
}

}  // namespace Tabula::App
