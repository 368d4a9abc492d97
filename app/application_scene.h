#pragma once

#include <optional>
#include <string>

namespace Engine {
class Scene;
}

namespace Tabula::App {

struct SceneOptions {
  bool debugOverlay = false;
};

// The application's one scene: every screen and popup under the views container of the main
// canvas (screens first, so that popups draw over them), the settings popup over the views, the
// event system, the loading indicator, the frame-rate overlay when asked for, and last the boot
// object, which finds all of them when it is created. When boot stops, the main canvas goes away
// and the boot failure panel shows instead; the answer is then why boot stopped.
[[nodiscard]] std::optional<std::string> BuildApplicationScene(Engine::Scene& scene, const SceneOptions& options);

}  // namespace Tabula::App
