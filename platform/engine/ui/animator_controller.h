#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::UI {

// An animation state machine described in code: named states that each play for a duration,
// transitions between them guarded by parameters, and the parameters themselves (bools and
// triggers). The first state added is where the machine enters. Shared, read-only, by every
// animator that plays it.
class AnimatorController {
 public:
  // A transition from here leaves whatever state is current.
  static constexpr std::string_view AnyState = "Any State";
  // A transition to here leaves the state machine; the machine then enters again.
  static constexpr std::string_view Exit = "Exit";

  enum class ParameterType { Bool, Trigger };

  struct Parameter {
    std::string name;
    ParameterType type = ParameterType::Bool;
    bool defaultValue = false;
  };

  struct State {
    std::string name;
    // Seconds; 0 plays the end at once.
    float duration = 0.0f;
    // Sets the animated properties for a normalised time in 0 .. 1.
    std::function<void(float normalizedTime)> apply;
    // Starts over at the end instead of holding it.
    bool loop = false;
  };

  // A bool parameter that must have this value, or a trigger that must be set (value true).
  struct Condition {
    std::string parameter;
    bool value = true;
  };

  struct Transition {
    std::string from;
    std::string to;
    std::vector<Condition> conditions;
    // The normalised time the state must have reached, if any.
    std::optional<float> exitTime;
  };

  void AddBool(std::string name, bool defaultValue = false);
  void AddTrigger(std::string name);
  // Names are unique and may not be AnyState or Exit.
  void AddState(State state);
  // Its states and parameters must already exist; it needs a condition or an exit time.
  void AddTransition(Transition transition);

  const std::vector<Parameter>& parameters() const { return parameters_; }
  const std::vector<State>& states() const { return states_; }
  const std::vector<Transition>& transitions() const { return transitions_; }
  std::optional<std::size_t> ParameterIndex(std::string_view name) const;
  std::optional<std::size_t> StateIndex(std::string_view name) const;

 private:
  void AddParameter(Parameter parameter);

  std::vector<Parameter> parameters_;
  std::vector<State> states_;
  std::vector<Transition> transitions_;
};

}  // namespace Engine::UI
