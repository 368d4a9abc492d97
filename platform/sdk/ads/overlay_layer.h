#pragma once

#include <memory>
#include <string>

#include "platform/engine/core/component.h"
#include "platform/engine/system/color.h"

namespace Engine {
class GameObject;
class Scene;
}  // namespace Engine

namespace Sdk::Ads {

// Where the simulated SDKs draw what a phone SDK draws over the application: full-screen ads, the
// banner and the consent forms (the consent SDK ships with the ads SDK and shares its layer). It is
// a canvas above every canvas of the application, in the scene the application names once it has
// one; until then, and after that scene is gone, there is no layer and nothing is drawn.
// Main thread only.
class OverlayLayer final : public Engine::Component {
 public:
  static constexpr const char* ObjectName = "SdkOverlayLayer";
  static constexpr int SortingOrder = 1000;
  // Layouts on the layer are written for a screen this many units wide.
  static constexpr float ReferenceWidth = 1080.0f;

  // Builds the layer as a root of `scene`, or answers the one already there.
  static std::shared_ptr<OverlayLayer> Attach(Engine::Scene& scene);
  // The layer of the attached scene, or empty.
  static std::shared_ptr<OverlayLayer> Current();

  // A new child that covers the screen with a backdrop taking the pointer, so that nothing under
  // it can be touched while it is shown.
  Engine::GameObject& AddScreen(const std::string& name, Engine::Color backdrop);

 protected:
  void OnDestroy() override;
};

}  // namespace Sdk::Ads
