#pragma once

#include <memory>
#include <string>
#include <string_view>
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

 private:
  friend class GameObject;

  // The components of the active objects as the walk begins, so that changes made during the walk
  // do not disturb it.
  std::vector<std::shared_ptr<Component>> ActiveComponents() const;

  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<GameObject*> destroyQueue_;
  std::vector<std::shared_ptr<Component>> componentDestroyQueue_;
};

}  // namespace Engine
