#pragma once

#include <memory>

namespace Engine {

class GameObject;

// A behaviour attached to a GameObject. Every hook does nothing by default, so a component
// overrides only what it uses. Order: Awake when the object is first active, OnEnable each time it
// becomes active and enabled, Start before its first Update, OnDisable when it stops being active
// or enabled, OnDestroy once at the end of the frame in which it was destroyed. LateUpdate runs
// after the frame's Updates and destructions, just before drawing, for components already started.
// OnApplicationQuit runs once when the run ends well, for the active and enabled components, while
// the scene is still whole. Update and LateUpdate left as they are tell the scene that the
// component has none, and its walks pass it by from then on; so an override never calls them.
// An exception that escapes a hook is written to the log as an error and goes no further.
class Component : public std::enable_shared_from_this<Component> {
 public:
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject* gameObject() const { return gameObject_; }
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool destroyed() const { return state_.destroyed; }

 protected:
  Component() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationQuit() {}

 private:
  friend class GameObject;
  friend class Scene;

  struct LifecycleState {
    bool awoken = false;
    bool started = false;
    bool enableNotified = false;
    bool destroyQueued = false;
    bool destroyed = false;
    // Until Update or LateUpdate of this class itself shows otherwise, the component has its own.
    bool ownUpdate = true;
    bool ownLateUpdate = true;
  };

  // Brings the notifications in line with the object's and the component's flags.
  void Refresh();
  // Answers whether it started the component now.
  bool RunStart();
  void RunStartAndUpdate();
  void RunLateUpdate();
  void RunApplicationQuit();
  void Teardown();
  void Run(void (Component::*hook)());
  void HasNo(bool& ownHook);

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  LifecycleState state_;
};

}  // namespace Engine
