#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/core/component.h"
#include "platform/engine/input/input.h"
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
//
// What it shows plays native views: its own event system serves them with the devices they take
// from the engine (Engine::NativeInput), and the back key goes to the topmost screen shown.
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

  // A new child that covers the screen with a backdrop. While it is shown it is a native view
  // (Engine::NativeViews): the engine gets neither the pointer nor the back key, and the back key
  // runs `onBack`.
  Engine::GameObject& AddScreen(const std::string& name, Engine::Color backdrop, std::function<void()> onBack);

 protected:
  void Update() override;
  void OnDestroy() override;
};

// A screen of the layer, registered as a native view while it is active.
class OverlayScreen final : public Engine::Component {
 public:
  explicit OverlayScreen(std::function<void()> onBack) : onBack_(std::move(onBack)) {}
  void Back() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::function<void()> onBack_;
  Engine::NativeViews::Id view_ = 0;
};

}  // namespace Sdk::Ads
