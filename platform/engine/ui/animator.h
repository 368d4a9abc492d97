#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/core/component.h"
#include "platform/engine/system/event.h"
#include "platform/engine/ui/animator_controller.h"

namespace Engine::UI {

// Plays an animation state machine on its object, advancing with the frame time in its Update:
// the current state's apply runs with the state's normalised time, then at most one transition
// whose conditions hold is taken (any-state transitions first, then the current state's, each in
// the order added) and consumes the triggers it used. Transitions are instant. A state that has
// played to its end without looping stops writing, so other code may move what it animated.
// Becoming active (re)enters the first state with the default parameters.
class Animator : public Component {
 public:
  // Raised each time a transition leads to Exit, before the machine enters again.
  Event<> OnStateMachineExit;

  explicit Animator(std::shared_ptr<const AnimatorController> controller = nullptr);

  // Enters the controller's first state with its default parameters.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

  // Unknown parameters, or of the other type, are reported in the log and ignored.
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);

  // Empty without a controller or states.
  std::string currentStateName() const;
  // Time in the current state divided by its duration, not wrapped for looping states.
  float normalizedTime() const;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void ResetParameters();
  void Restart();
  void Enter(std::size_t state);
  void Apply();
  void TakeTransition();
  bool Holds(const AnimatorController::Transition& transition) const;
  std::optional<std::size_t> Parameter(const std::string& name, AnimatorController::ParameterType type) const;

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<bool> values_;
  std::optional<std::size_t> state_;
  float time_ = 0.0f;
  bool settled_ = false;
};

}  // namespace Engine::UI
