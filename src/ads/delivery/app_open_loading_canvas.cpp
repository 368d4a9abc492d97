/*
 * Builds the launch cover from code as a canvas with a backdrop and a label, and returns the view
 * component placed on its root. Each call adds another canvas to the scene; none is looked up or
 * reused.
 */
#include "src/ads/delivery/app_open_loading_canvas.h"

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/scene.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/scene_building.h"
#include "src/ads/delivery/app_open_loading_view.h"

namespace Orvane::Base::Ads::Delivery {

namespace UI = Engine::UI;

std::shared_ptr<AppOpenLoadingView> AppOpenLoadingCanvas::Instantiate(Engine::Scene& scene) {
  auto& root = UI::Build::AddCanvas(scene, TemplateName, SortingOrder, 1080.0f);
  UI::Build::AddStretched(root, "background").AddComponent<UI::Image>()->SetColor(Engine::Color(0.98f, 0.97f, 0.94f));
  UI::Build::AddLabel(root, "loadingLabel", "Loading...", {64.0f, Engine::Color(0.3f, 0.3f, 0.33f)});
  // The view is added last, when the backdrop and label already exist under the root.
  return root.AddComponent<AppOpenLoadingView>();
}

}  // namespace Orvane::Base::Ads::Delivery
