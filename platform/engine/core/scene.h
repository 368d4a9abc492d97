#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/core/game_object.h"

namespace Engine {

// The one tree of game objects the application runs. Owns the roots; queues destruction until
// the end of the frame so that walking the tree never meets a half-removed node.
class Scene {
 public:
  Scene() = default;
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  GameObject& CreateRoot(std::string name);
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

  // Start of every active, enabled component that has not started, in tree order, again for the
  // ones those starts activate, until none is left.
  void Start();
  // Start (once) and Update of every active, enabled component in tree order. Components
  // added during the walk start on the next frame.
  void Update();
  // LateUpdate of every active, enabled component that has started, in tree order. Components
  // added during the walk take part from the next frame.
  void LateUpdate();
  // OnApplicationQuit of every active, enabled component, in tree order.
  void ApplicationQuit();

  void Destroy(GameObject& object);
  void Destroy(Component& component);
  void ProcessDestroyQueue();
  // Tears the whole tree down now: OnDisable and OnDestroy of everything still alive.
  void DestroyAll();

  template <typename T>
  std::vector<std::shared_ptr<T>> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<std::shared_ptr<T>> found;
    for (const auto& root : roots_) {
      auto inRoot = root->GetComponentsInChildren<T>(includeInactive);
      found.insert(found.end(), inRoot.begin(), inRoot.end());
    }
    return found;
  }

  template <typename T>
  std::shared_ptr<T> FindObjectOfType(bool includeInactive = false) const {
    auto found = FindObjectsOfType<T>(includeInactive);
    return found.empty() ? nullptr : found.front();
  }

  // Every object in tree order, inactive ones included.
  std::vector<GameObject*> AllObjects() const;

  // State that another layer keeps for this scene (the user interface's canvases, say): made on
  // first use, let go with the scene once its objects are gone.
  template <typename T>
  T& Extension() const {
    for (const auto& [type, state] : extensions_)
      if (type == &Detail::TypeKey<T>) return *static_cast<T*>(state.get());
    auto state = std::make_shared<T>();
    extensions_.emplace_back(&Detail::TypeKey<T>, state);
    return *state;
  }

 private:
  friend class Component;
  friend class GameObject;

  // The components a walk visits, kept from walk to walk while nothing that decides them changed:
  // most frames change nothing, and listing them anew would cost a visit of every object.
  struct WalkList {
    std::vector<Component*> components;
    std::uint64_t version = 0;
  };

  // Runs hook on the components of the active objects that keep asks for, as the walk begins, in
  // tree order, so that changes made during the walk do not disturb it: objects made active during
  // it wait for the next walk. Plain pointers are safe here because nothing leaves the tree before
  // the destroy queue is processed, which a walk refuses to do.
  template <typename Hook>
  void Walk(WalkList& list, bool (*keep)(const Component&), Hook hook);
  // What the walks visit may have changed: objects came, went, moved, turned active or inactive,
  // gained or lost components, or a component turned out to have no Update or LateUpdate of its own.
  void WalksChanged() { ++walksVersion_; }

  // Declared before the roots, so that the objects go first and may still reach it while they do.
  mutable std::vector<std::pair<const void*, std::shared_ptr<void>>> extensions_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<GameObject*> destroyQueue_;
  std::vector<std::shared_ptr<Component>> componentDestroyQueue_;
  WalkList everyComponent_;
  WalkList updates_;
  WalkList lateUpdates_;
  std::uint64_t walksVersion_ = 1;
  int walking_ = 0;
};

}  // namespace Engine
