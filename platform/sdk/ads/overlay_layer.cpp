/*
 * Builds the overlay canvas in a scene and routes the back key to its screens. Attach registers
 * the new layer in a static weak slot, Current reads that slot, and AddScreen hangs full-screen
 * children under the layer. Each screen opens a native view when enabled and closes it when
 * disabled.
 */
#include "platform/sdk/ads/overlay_layer.h"

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/scene.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/graphic_raycaster.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/scene_building.h"

namespace Sdk::Ads {
namespace {

std::weak_ptr<OverlayLayer>& Attached() {
  static std::weak_ptr<OverlayLayer> layer;
  return layer;
}

}  // namespace

std::shared_ptr<OverlayLayer> OverlayLayer::Attach(Engine::Scene& scene) {
  // Only a layer in this very scene is reused; for another scene a new one is built and takes over
  // the slot.
  if (auto current = Current(); current && &current->gameObject()->scene() == &scene) return current;
  auto& root = scene.CreateRoot(ObjectName);
  root.AddComponent<Engine::UI::RectTransform>();
  auto canvas = root.AddComponent<Engine::UI::Canvas>();
  canvas->SetSortingOrder(SortingOrder);
  canvas->SetReferenceWidth(ReferenceWidth);
  root.AddComponent<Engine::UI::GraphicRaycaster>();
  root.AddComponent<Engine::UI::EventSystem>()->ServeNativeViews();
  auto layer = root.AddComponent<OverlayLayer>();
  Attached() = layer;
  return layer;
}

std::shared_ptr<OverlayLayer> OverlayLayer::Current() {
  auto layer = Attached().lock();
  // A shared pointer elsewhere can keep a destroyed component in memory, so a successful lock
  // alone doesn't prove the layer is still in use.
  if (layer && layer->destroyed()) return nullptr;
  return layer;
}

Engine::GameObject& OverlayLayer::AddScreen(const std::string& name, Engine::Color backdrop,
                                            std::function<void()> onBack) {
  auto& screen = Engine::UI::Build::AddStretched(*gameObject(), name);
  screen.AddComponent<Engine::UI::Image>()->SetColor(backdrop);
  screen.AddComponent<OverlayScreen>(std::move(onBack));
  return screen;
}

void OverlayLayer::Update() {
  if (!Engine::NativeInput::GetKeyDown(Engine::KeyCode::Escape)) return;
  const auto& screens = gameObject()->children();
  // Goes from the last child to the first and stops at the first active screen, so one key press
  // reaches one screen. Children without an OverlayScreen, such as the banner strip, are passed
  // over.
  for (auto child = screens.rbegin(); child != screens.rend(); ++child) {
    if (const auto screen = (*child)->GetComponent<OverlayScreen>(); screen && screen->isActiveAndEnabled()) {
      screen->Back();
      return;
    }
  }
}

void OverlayScreen::Back() const {
  if (onBack_) onBack_();
}

void OverlayScreen::OnEnable() { view_ = Engine::NativeViews::Open(); }

void OverlayScreen::OnDisable() { Engine::NativeViews::Close(view_); }

void OverlayLayer::OnDestroy() {
  // Another scene's layer may have taken the slot by now, and its registration must survive this
  // one's end.
  if (Attached().lock().get() == this) Attached().reset();
}

}  // namespace Sdk::Ads
