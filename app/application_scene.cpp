#include "app/application_scene.h"

#include "app/scene/color_picker_popup.h"
#include "app/scene/info_popup.h"
#include "app/scene/landing_screen.h"
#include "app/scene/overlays.h"
#include "app/scene/scene_parts.h"
#include "app/scene/slate_screen.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/core/scene.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/scene_building.h"
#include "src/frame/boot/tabula_init.h"
#include "src/landing/delivery/landing_view.h"
#include "src/services/rating/rate_popup_scene.h"
#include "src/services/settings/settings_scene.h"

namespace Tabula::App {

void BuildApplicationScene(Engine::Scene& scene, const SceneOptions& options) {
  auto& canvas = Engine::UI::Build::AddCanvas(scene, "Canvas", 0, SceneParts::ReferenceWidth);
  auto& views = SceneParts::AddStretched(canvas, "views");
  const auto landing = BuildLandingScreen(views);
  BuildSlateScreen(views);
  BuildInfoPopup(views);
  BuildColorPickerPopup(views);
  Orvane::Base::AppRate::Delivery::BuildRatePopupView(views);

  namespace Settings = Orvane::Base::Settings::Delivery;
  Settings::BuildSettingsButton(*landing->gameObject(), Settings::BuildSettingsPopup(canvas));

  scene.CreateRoot("EventSystem").AddComponent<Engine::UI::EventSystem>();
  BuildLoaderOverlay(scene);
  if (options.debugOverlay) BuildDebugOverlay(scene);
  scene.CreateRoot("TabulaInit").AddComponent<TabulaInit>(views);
}

}  // namespace Tabula::App
