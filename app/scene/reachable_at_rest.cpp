#include "app/scene/reachable_at_rest.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/rect_transform.h"

namespace Tabula::App {

ReachableAtRest::ReachableAtRest(std::shared_ptr<Engine::UI::RectTransform> rect,
                                 std::shared_ptr<Engine::UI::CanvasGroup> group, float restX, float fadeDistance)
    : rect(std::move(rect)), group(std::move(group)), restX(restX), fadeDistance(fadeDistance) {}

void ReachableAtRest::Update() {
  const float away = std::abs(rect->localPosition().x - restX);
  group->SetAlpha(std::clamp(1.0f - away / fadeDistance, 0.0f, 1.0f));
  // The slide ends exactly at rest; anything else is on its way in or out.
  const bool atRest = away < 1e-3f;
  group->SetInteractable(atRest);
  group->SetBlocksRaycasts(atRest);
}

}  // namespace Tabula::App
