/*
 * Collects the states, parameters and transitions of a machine and checks each one as it is added,
 * so that an animator playing it can dereference name lookups without testing them. States and
 * parameters therefore go in before the transitions that name them. Entries are only ever
 * appended, which keeps an index valid once it is handed out.
 */
#include "platform/engine/ui/animator_controller.h"

#include <algorithm>

#include "platform/engine/system/exceptions.h"

namespace Engine::UI {

std::optional<std::size_t> AnimatorController::ParameterIndex(std::string_view name) const {
  auto it = std::find_if(parameters_.begin(), parameters_.end(), [name](const auto& p) { return p.name == name; });
  if (it == parameters_.end()) return std::nullopt;
  return static_cast<std::size_t>(it - parameters_.begin());
}

std::optional<std::size_t> AnimatorController::StateIndex(std::string_view name) const {
  auto it = std::find_if(states_.begin(), states_.end(), [name](const auto& s) { return s.name == name; });
  if (it == states_.end()) return std::nullopt;
  return static_cast<std::size_t>(it - states_.begin());
}

void AnimatorController::AddParameter(Parameter parameter) {
  // Bools and triggers share one set of names.
  if (ParameterIndex(parameter.name))
    throw ArgumentException("A parameter named '" + parameter.name + "' already exists.", "name");
  parameters_.push_back(std::move(parameter));
}

void AnimatorController::AddBool(std::string name, bool defaultValue) {
  AddParameter(Parameter{std::move(name), ParameterType::Bool, defaultValue});
}

void AnimatorController::AddTrigger(std::string name) {
  AddParameter(Parameter{std::move(name), ParameterType::Trigger, false});
}

void AnimatorController::AddState(State state) {
  // Transitions tell these two apart from states by text alone, so a state so named would be
  // ambiguous.
  if (state.name == AnyState || state.name == Exit)
    throw ArgumentException("'" + state.name + "' is reserved and cannot name a state.", "state");
  if (StateIndex(state.name)) throw ArgumentException("A state named '" + state.name + "' already exists.", "state");
  // Written as a negation so that NaN is rejected too.
  if (!(state.duration >= 0.0f))
    throw ArgumentOutOfRangeException("state", "The duration of '" + state.name + "' must not be negative.");
  states_.push_back(std::move(state));
}

void AnimatorController::AddTransition(Transition transition) {
  // Exit fails here as a starting point, and AnyState below as a target, because AddState lets no
  // state have those names.
  if (transition.from != AnyState && !StateIndex(transition.from))
    throw ArgumentException("No state named '" + transition.from + "' to leave.", "transition");
  if (transition.to != Exit && !StateIndex(transition.to))
    throw ArgumentException("No state named '" + transition.to + "' to enter.", "transition");
  for (const auto& condition : transition.conditions) {
    auto index = ParameterIndex(condition.parameter);
    if (!index) throw ArgumentException("No parameter named '" + condition.parameter + "'.", "transition");
    if (parameters_[*index].type == ParameterType::Trigger && !condition.value)
      throw ArgumentException("The trigger '" + condition.parameter + "' can only be required set.", "transition");
  }
  // Without either the transition would fire on every frame.
  if (transition.conditions.empty() && !transition.exitTime)
    throw ArgumentException("A transition needs a condition or an exit time.", "transition");
  // Added last, so a failed check leaves the controller unchanged; the order matters, as the
  // animator takes the first match of a kind.
  transitions_.push_back(std::move(transition));
}

}  // namespace Engine::UI
