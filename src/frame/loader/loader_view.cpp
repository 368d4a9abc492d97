/*
 * Counts running operations and shows the object while the count is above zero. Begin adds one,
 * and Error or Success takes one away, so each Begin needs exactly one of them.
 */
#include "src/frame/loader/loader_view.h"

#include "platform/engine/core/game_object.h"

namespace Orvane::Base::Shared::Delivery {

void LoaderView::Awake() { SetActiveIfNeeded(); }

void LoaderView::Begin() {
  ++inProgress;
  SetActiveIfNeeded();
}

void LoaderView::Error() {
  --inProgress;
  SetActiveIfNeeded();
}

void LoaderView::Success() {
  --inProgress;
  SetActiveIfNeeded();
}

void LoaderView::SetActiveIfNeeded() {
  // After two Begins and one Success the count is 1 and the indicator stays visible.
  if (inProgress <= 0)
    Hide();
  else
    Show();
}

void LoaderView::Show() { gameObject()->SetActive(true); }
void LoaderView::Hide() { gameObject()->SetActive(false); }

}  // namespace Orvane::Base::Shared::Delivery
