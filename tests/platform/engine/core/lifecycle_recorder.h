/*
 * Lets a test see the order in which a component's lifecycle callbacks run. Each override first
 * appends its entry to the journal, and five of them then run a function the test may have
 * supplied. The journal belongs to the test, so several recorders can share one and their entries
 * interleave in call order.
 */
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/core/component.h"

namespace Engine::Testing {

// Writes "<label>.<hook>" into a shared journal for every lifecycle callback.
class LifecycleRecorder : public Component {
 public:
  LifecycleRecorder(std::vector<std::string>& journal, std::string label) : journal_(journal), label_(std::move(label)) {}

  // An empty function is skipped. When a function does run, its hook's entry is already in the
  // journal, even if the function throws.
  std::function<void()> onAwake;
  std::function<void()> onStart;
  std::function<void()> onUpdate;
  std::function<void()> onLateUpdate;
  std::function<void()> onDestroy;

 protected:
  void Awake() override {
    Note("Awake");
    if (onAwake) onAwake();
  }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override {
    Note("Start");
    if (onStart) onStart();
  }
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override {
    Note("LateUpdate");
    if (onLateUpdate) onLateUpdate();
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override {
    Note("OnDestroy");
    if (onDestroy) onDestroy();
  }
  void OnApplicationQuit() override { Note("OnApplicationQuit"); }

 private:
  void Note(const char* hook) { journal_.push_back(label_ + "." + hook); }

  // Held by reference, so the journal must outlive the component, its OnDestroy call included.
  std::vector<std::string>& journal_;
  std::string label_;
};

}  // namespace Engine::Testing
