#include "platform/engine/core/component.h"

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/scene.h"
#include "platform/engine/system/exceptions.h"
#include "platform/engine/system/log.h"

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
    Run(&Component::Awake);
    // Awake may have deactivated its own object (a view that hides itself when created).
    if (gameObject_ == nullptr) return;
  }
  const bool shouldBeEnabled = gameObject_->activeInHierarchy() && enabled_ && !state_.destroyed;
  if (shouldBeEnabled && !state_.enableNotified) {
    state_.enableNotified = true;
    Run(&Component::OnEnable);
  } else if (!shouldBeEnabled && state_.enableNotified) {
    state_.enableNotified = false;
    Run(&Component::OnDisable);
  }
}

void Component::Update() { HasNo(state_.ownUpdate); }
void Component::LateUpdate() { HasNo(state_.ownLateUpdate); }

void Component::HasNo(bool& ownHook) {
  ownHook = false;
  if (gameObject_ != nullptr) gameObject_->scene().WalksChanged();
}

bool Component::RunStart() {
  if (state_.started || !isActiveAndEnabled()) return false;
  state_.started = true;
  Run(&Component::Start);
  return true;
}

void Component::RunStartAndUpdate() {
  RunStart();
  if (isActiveAndEnabled()) Run(&Component::Update);
}

void Component::RunLateUpdate() {
  if (state_.started && isActiveAndEnabled()) Run(&Component::LateUpdate);
}

void Component::RunApplicationQuit() {
  if (isActiveAndEnabled()) Run(&Component::OnApplicationQuit);
}

void Component::Teardown() {
  if (state_.destroyed) return;
  if (state_.enableNotified) {
    state_.enableNotified = false;
    Run(&Component::OnDisable);
  }
  state_.destroyed = true;
  if (gameObject_ != nullptr) gameObject_->ComponentsChanged();
  if (state_.awoken) Run(&Component::OnDestroy);
  gameObject_ = nullptr;
}

// Like any script error, an exception out of a hook is logged and the frame goes on: one failing
// component does not take the application down, and its later hooks still run.
void Component::Run(void (Component::*hook)()) {
  try {
    (this->*hook)();
  } catch (const Exception& error) {
    Log::Error(error.Message());
  } catch (const std::exception& error) {
    Log::Error(error.what());
  }
}

}  // namespace Engine
