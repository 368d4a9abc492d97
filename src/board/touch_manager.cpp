/*
 * Polls the pointer in each update and raises an event only when the touch state changes. The hit
 * count behind that state comes from ray casts that start at the board's own canvas and go on
 * through those drawn later. wasTouching carries the last state between updates, and switching off
 * reads it to close an open touch.
 */
#include "src/board/touch_manager.h"

#include <algorithm>

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/scene.h"
#include "platform/engine/input/input.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/canvas_walk.h"
#include "platform/engine/ui/graphic_raycaster.h"

namespace Tabula::Slate::Delivery {

using Engine::Input;

bool TouchManager::IsTouching() const {
  return Input::pointerPresent() && Input::GetMouseButton(0) && GetUiElementsClicked() == 1;
}

Engine::Vector2 TouchManager::TouchPosition() const { return Input::mousePosition(); }

int TouchManager::GetUiElementsClicked() const {
  const auto canvas = gameObject()->GetComponentInParent<Engine::UI::Canvas>();
  if (!canvas || !canvas->gameObject()->GetComponent<Engine::UI::GraphicRaycaster>()) return 0;
  const auto canvases = Engine::UI::CanvasesInDrawOrder(gameObject()->scene());
  auto above = std::find(canvases.begin(), canvases.end(), canvas);
  if (above == canvases.end()) return 0;
  const Engine::Vector2 point = TouchPosition();
  std::size_t hits = 0;
  for (; above != canvases.end(); ++above)
    for (const auto& raycaster : (*above)->gameObject()->GetComponents<Engine::UI::GraphicRaycaster>())
      hits += raycaster->Raycast(point).size();
  return static_cast<int>(hits);
}

void TouchManager::Start() { Engine::EnhancedTouchSupport::Enable(); }

void TouchManager::Update() {
  const bool touching = IsTouching();
  // Sliding onto a control changes the count from 1 to 2, say, and so ends the touch while the
  // press is still held.
  if (touching && !wasTouching)
    OnTouchBegin.Raise();
  else if (!touching && wasTouching)
    OnTouchEnd.Raise();
  wasTouching = touching;
}

void TouchManager::OnDisable() {
  if (!wasTouching) return;
  // Cleared before the event, so a handler that leads back here finds no open touch and the end is
  // not raised twice.
  wasTouching = false;
  OnTouchEnd.Raise();
}

}  // namespace Tabula::Slate::Delivery
