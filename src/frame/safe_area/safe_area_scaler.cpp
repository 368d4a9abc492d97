/*
 * Turns the screen's safe area into anchors for one UI element. OnEnable notes the frame number,
 * the first Update in a later frame clears it and sets the anchors, and OnDisable cancels a
 * pending update. Awake looks up both components once; if either is absent, UpdateAnchors does
 * nothing.
 */
#include "src/frame/safe_area/safe_area_scaler.h"

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/time.h"
#include "platform/engine/input/screen.h"
#include "platform/engine/system/log.h"

namespace Orvane::Base::Shared::Delivery {

using Engine::Time;

void SafeAreaScaler::Awake() {
  rectTransform = gameObject()->GetComponent<Engine::UI::RectTransform>();
  canvas = gameObject()->GetComponentInParent<Engine::UI::Canvas>();
  if (!rectTransform || !canvas)
    Engine::Log::Warning("SafeAreaScaler on " + gameObject()->name() + " has no " +
                         (rectTransform ? "canvas above it" : "RectTransform") + "; it leaves the element alone.");
}

void SafeAreaScaler::OnEnable() { activatedFrame = Time::frameCount(); }

void SafeAreaScaler::OnDisable() { activatedFrame.reset(); }

void SafeAreaScaler::Update() {
  if (!activatedFrame || Time::frameCount() <= *activatedFrame) return;
  activatedFrame.reset();
  UpdateAnchors();
}

void SafeAreaScaler::UpdateAnchors() {
  if (!rectTransform || !canvas) return;
  const Engine::Rect area = Engine::Screen::safeArea();
  const Engine::Rect pixels = canvas->pixelRect();
  // Anchors are fractions of the canvas: an area at y 100, 1800 high, on 2000 pixels gives 0.05
  // and 0.95.
  rectTransform->SetAnchorMin({area.x / pixels.width, area.y / pixels.height});
  rectTransform->SetAnchorMax({(area.x + area.width) / pixels.width, (area.y + area.height) / pixels.height});
}

}  // namespace Orvane::Base::Shared::Delivery
