#include "src/board/touch_manager.h"

#include "platform/engine/core/game_object.h"
#include "platform/engine/input/input.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/graphic_raycaster.h"

namespace Tabula::Slate::Delivery {

using Engine::Input;

bool TouchManager::IsTouching() const {
  return Input::pointerPresent() && Input::GetMouseButton(0) && GetUiElementsClicked() == 1;
}

Engine::Vector2 TouchManager::TouchPosition() const { return Input::mousePosition(); }

int TouchManager::GetUiElementsClicked() const {
  const auto canvas = gameObject()->GetComponentInParent<Engine::UI::Canvas>();
  if (!canvas) return 0;
  const auto raycaster = canvas->gameObject()->GetComponent<Engine::UI::GraphicRaycaster>();
  if (!raycaster) return 0;
  return static_cast<int>(raycaster->Raycast(TouchPosition()).size());
}

void TouchManager::Start() { Engine::EnhancedTouchSupport::Enable(); }

void TouchManager::Update() {
  const bool touching = IsTouching();
  if (touching && !wasTouching)
    OnTouchBegin.Raise();
  else if (!touching && wasTouching)
    OnTouchEnd.Raise();
  wasTouching = touching;
}

void TouchManager::OnDisable() {
  if (!wasTouching) return;
  wasTouching = false;
  OnTouchEnd.Raise();
}

}  // namespace Tabula::Slate::Delivery
