/*
 * Builds two overlays, each on its own canvas: a loading screen that blocks touches and a
 * frame-rate panel that lets them through except on its button. Sorting orders, not the order of
 * the calls, decide which is on top. Spin turns the loader's ring by itself, so LoaderView is
 * given no reference to it.
 */
#include "app/scene/overlays.h"

#include <memory>

#include "app/scene/buttons.h"
#include "app/scene/icons.h"
#include "app/scene/palette.h"
#include "app/scene/scene_parts.h"
#include "platform/engine/core/component.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/core/time.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/scene_building.h"
#include "src/frame/loader/loader_view.h"
#include "src/landing/widgets/debug_widget.h"

namespace Tabula::App {
namespace {

using namespace SceneParts;

// Turns its object clockwise at a steady pace while it is shown.
class Spin final : public Engine::Component {
 public:
  // One full turn takes 1.2 seconds.
  static constexpr float DegreesPerSecond = 300.0f;

  explicit Spin(std::shared_ptr<Engine::UI::RectTransform> rect) : rect(std::move(rect)) {}

 protected:
  void Update() override {
    auto angles = rect->localEulerAngles();
    // Scaled by the frame's time, so the pace does not depend on the frame rate: at 60 frames a
    // second a step is 5 degrees.
    angles.z -= DegreesPerSecond * Engine::Time::deltaTime();
    // Keeps the angle from running ever further below zero: a step of 5 from 2 degrees gives -3,
    // which becomes 357, the same direction.
    if (angles.z < 0.0f) angles.z += 360.0f;
    rect->SetLocalEulerAngles(angles);
  }

 private:
  std::shared_ptr<Engine::UI::RectTransform> rect;
};

}  // namespace

void BuildLoaderOverlay(Engine::Scene& scene) {
  constexpr float RingSize = 160.0f;
  auto& canvas = Engine::UI::Build::AddCanvas(scene, "LoaderCanvas", LoaderSortingOrder, ReferenceWidth);
  auto& root = AddStretched(canvas, "LoaderView");
  // Takes the pointer, so the views below get no touches while the loader is shown.
  AddImage(root, nullptr, Palette::LoaderScrim, true);
  auto& ring = AddCentred(root, "spinner", {0.0f, 0.0f}, {RingSize, RingSize});
  AddImage(ring, Icons::OpenRing(Pixels(RingSize)), Palette::Paper, false);
  ring.AddComponent<Spin>(ring.GetComponent<Engine::UI::RectTransform>());
  root.AddComponent<Orvane::Base::Shared::Delivery::LoaderView>();
}

void BuildDebugOverlay(Engine::Scene& scene) {
  auto& canvas = Engine::UI::Build::AddCanvas(scene, "DebugCanvas", DebugSortingOrder, ReferenceWidth);
  auto& root = AddRect(canvas, "DebugWidget", {0.0f, 1.0f}, {0.0f, 1.0f}, {24.0f, -24.0f}, {440.0f, 220.0f});
  // Not a ray-cast target, so touches on the panel outside the button reach the views below it.
  AddImage(root, nullptr, Palette::DebugBackdrop, false);
  // The panel is split at 0.68 of its 440 units: about 299 for the text, less an inset of 20 on
  // the left, and about 141 for the button.
  auto& details = AddArea(root, "fpsDetails", {0.0f, 0.0f}, {0.68f, 1.0f}, {20.0f, 0.0f}, {0.0f, 0.0f});
  auto fpsDetails = AddLabel(details, "", 36.0f, Palette::Paper, Engine::UI::TextAnchor::MiddleLeft);
  auto resetButton =
      MakeButton(AddArea(root, "resetButton", {0.68f, 0.0f}, {1.0f, 1.0f}), nullptr, Palette::DebugButtonPlate);
  AddCaption(*resetButton, "Reset", 36.0f, Palette::Paper);
  root.AddComponent<Debug::Delivery::DebugWidget>(fpsDetails, resetButton);
}

}  // namespace Tabula::App
