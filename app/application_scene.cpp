/*
 * Builds the object tree the application runs on and starts its boot. The canvas comes first and
 * the views are filled under it. TabulaInit is created after them, since it works on the views
 * container it is given. Its BootFailure is read straight afterwards, decides whether the canvas
 * stays active, and goes back to the caller.
 */
#include "app/application_scene.h"

#include "app/boot/tabula_boot.h"
#include "app/scene/boot_failure_panel.h"
#include "app/scene/color_picker_popup.h"
#include "app/scene/info_popup.h"
#include "app/scene/landing_screen.h"
#include "app/scene/launch_cover.h"
#include "app/scene/overlays.h"
#include "app/scene/rate_popup.h"
#include "app/scene/scene_parts.h"
#include "app/scene/settings_popup.h"
#include "app/scene/slate_screen.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/core/scene.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/scene_building.h"
#include "src/frame/boot/tabula_init.h"

namespace Tabula::App {

std::optional<std::string> BuildApplicationScene(Engine::Scene& scene, const SceneOptions& options) {
  auto& canvas = Engine::UI::Build::AddCanvas(scene, "Canvas", 0, SceneParts::ReferenceWidth);
  auto& views = SceneParts::AddStretched(canvas, "views");
  // Over the views, which are filled after it.
  const auto settingsPopup = BuildSettingsPopup(canvas);
  // Takes the settings popup as an argument, which is why that popup is built ahead of the views.
  BuildLandingScreen(views, settingsPopup);
  BuildSlateScreen(views);
  BuildInfoPopup(views);
  BuildColorPickerPopup(views);
  BuildRatePopupView(views);

  scene.CreateRoot("EventSystem").AddComponent<Engine::UI::EventSystem>();
  BuildLoaderOverlay(scene);
  if (options.debugOverlay) BuildDebugOverlay(scene);
  const auto init = scene.CreateRoot("TabulaInit").AddComponent<TabulaInit>(views, TabulaBoot(BuildLaunchCover));
  const auto failure = init->BootFailure();
  if (failure) {
    // Views that were never initialised would show stacked on one another and answer touches.
    canvas.SetActive(false);
    // Built from the scene, not under the canvas, which has just been switched off and would hide
    // it.
    BuildBootFailurePanel(scene, *failure);
  }
  return failure;
}

}  // namespace Tabula::App
