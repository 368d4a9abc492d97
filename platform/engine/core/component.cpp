#include "platform/engine/core/component.h"

#include "platform/engine/core/game_object.h"

namespace Engine {

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Refresh();
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !state_.destroyed && gameObject_ != nullptr && gameObject_->activeInHierarchy();
}

void Component::Refresh() {
  if (state_.destroyed || gameObject_ == nullptr) return;
  if (gameObject_->activeInHierarchy() && !state_.awoken) {
    state_.awoken = true;
    Awake();
    // Awake may have deactivated its own object (a view that hides itself when created).
    if (gameObject_ == nullptr) return;
  }
  const bool shouldBeEnabled = gameObject_->activeInHierarchy() && enabled_ && !state_.destroyed;
  if (shouldBeEnabled && !state_.enableNotified) {
    state_.enableNotified = true;
    OnEnable();
  } else if (!shouldBeEnabled && state_.enableNotified) {
    state_.enableNotified = false;
    OnDisable();
  }
}

void Component::RunStartAndUpdate() {
  if (!isActiveAndEnabled()) return;
  if (!state_.started) {
    state_.started = true;
    Start();
    if (!isActiveAndEnabled()) return;
  }
  Update();
}

void Component::Teardown() {
  if (state_.destroyed) return;
  if (state_.enableNotified) {
    state_.enableNotified = false;
    OnDisable();
  }
  state_.destroyed = true;
  if (state_.awoken) OnDestroy();
  gameObject_ = nullptr;
}

}  // namespace Engine
