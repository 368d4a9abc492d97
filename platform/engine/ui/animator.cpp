/*
 * Runs a shared controller's states against the frame clock, keeping the per-object part here: the
 * current state's index, the time spent in it and one value per parameter. These belong to the
 * controller they were built from, so replacing it or becoming active goes through Restart, which
 * rebuilds them. Each frame then flows from Update to Apply to TakeTransition, and entering a
 * state applies its first pose at once.
 */
#include "platform/engine/ui/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/time.h"
#include "platform/engine/system/log.h"

namespace Engine::UI {

using ParameterType = AnimatorController::ParameterType;

// Fills only the parameter values; no state is entered, so Update does nothing until Restart runs.
Animator::Animator(std::shared_ptr<const AnimatorController> controller) : controller_(std::move(controller)) {
  ResetParameters();
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  Restart();
}

void Animator::OnEnable() { Restart(); }

void Animator::ResetParameters() {
  values_.clear();
  if (controller_)
    for (const auto& parameter : controller_->parameters()) values_.push_back(parameter.defaultValue);
}

void Animator::Restart() {
  ResetParameters();
  // Cleared first so that a null or empty controller leaves the animator idle instead of holding
  // an index into the old one.
  state_.reset();
  if (controller_ && !controller_->states().empty()) Enter(0);
}

void Animator::Enter(std::size_t state) {
  state_ = state;
  time_ = 0.0f;
  // Must be cleared before Apply, which returns at once while it is set.
  settled_ = false;
  Apply();
}

void Animator::Apply() {
  if (settled_) return;
  const auto& state = controller_->states()[*state_];
  float normalized = std::min(normalizedTime(), 1.0f);
  // A looping state of 2 seconds at time 5 gets fmod(5, 2) / 2 = 0.5; a loop of zero duration
  // takes the other branch and plays its end once.
  if (state.loop && state.duration > 0.0f)
    normalized = std::fmod(time_, state.duration) / state.duration;
  else
    settled_ = normalized >= 1.0f;
  if (state.apply) state.apply(normalized);
}

void Animator::Update() {
  if (!state_) return;
  time_ += Time::deltaTime();
  Apply();
  TakeTransition();
}

bool Animator::Holds(const AnimatorController::Transition& transition) const {
  // Looping time is not wrapped here: with a duration of 2, an exit time of 1.5 passes from second
  // 3 on.
  if (transition.exitTime && normalizedTime() < *transition.exitTime) return false;
  // An empty condition list holds, leaving the exit time alone to decide.
  return std::all_of(transition.conditions.begin(), transition.conditions.end(), [this](const auto& condition) {
    return values_[*controller_->ParameterIndex(condition.parameter)] == condition.value;
  });
}

void Animator::TakeTransition() {
  const auto& current = controller_->states()[*state_].name;
  const AnimatorController::Transition* chosen = nullptr;
  // Any-state transitions come first; one into the current state would fire again on every frame.
  for (const auto& transition : controller_->transitions())
    if (transition.from == AnimatorController::AnyState && transition.to != current && Holds(transition)) {
      chosen = &transition;
      break;
    }
  if (chosen == nullptr)
    for (const auto& transition : controller_->transitions())
      if (transition.from == current && Holds(transition)) {
        chosen = &transition;
        break;
      }
  if (chosen == nullptr) return;

  // Only the chosen transition's triggers are used up; bools and other triggers keep their values.
  for (const auto& condition : chosen->conditions) {
    const std::size_t index = *controller_->ParameterIndex(condition.parameter);
    if (controller_->parameters()[index].type == ParameterType::Trigger) values_[index] = false;
  }
  if (chosen->to != AnimatorController::Exit) {
    Enter(*controller_->StateIndex(chosen->to));
    return;
  }
  // The handler may replace the controller, which owns chosen and current, so neither is used
  // afterwards.
  OnStateMachineExit.Raise();
  // A handler may have hidden this object; it restarts when it becomes active again.
  if (isActiveAndEnabled() && controller_ && !controller_->states().empty()) Enter(0);
}

std::optional<std::size_t> Animator::Parameter(const std::string& name, ParameterType type) const {
  if (controller_)
    if (auto index = controller_->ParameterIndex(name); index && controller_->parameters()[*index].type == type)
      return index;
  Log::Warning("Parameter '" + name + "' does not exist.");
  return std::nullopt;
}

void Animator::SetBool(const std::string& name, bool value) {
  if (auto index = Parameter(name, ParameterType::Bool); index) values_[*index] = value;
}

bool Animator::GetBool(const std::string& name) const {
  auto index = Parameter(name, ParameterType::Bool);
  return index && values_[*index];
}

void Animator::SetTrigger(const std::string& name) {
  if (auto index = Parameter(name, ParameterType::Trigger); index) values_[*index] = true;
}

void Animator::ResetTrigger(const std::string& name) {
  if (auto index = Parameter(name, ParameterType::Trigger); index) values_[*index] = false;
}

std::string Animator::currentStateName() const { return state_ ? controller_->states()[*state_].name : std::string(); }

float Animator::normalizedTime() const {
  if (!state_) return 0.0f;
  const float duration = controller_->states()[*state_].duration;
  // A zero duration counts as finished, so such a state passes an exit time of 1 immediately but
  // never one above it.
  return duration > 0.0f ? time_ / duration : 1.0f;
}

}  // namespace Engine::UI
