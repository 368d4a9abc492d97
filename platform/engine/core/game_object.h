#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/component.h"

namespace Engine {

class Scene;

// A node of the scene tree. It owns its children and its components; everything else refers to it
// by plain pointer. Destruction is queued and takes effect at the end of the frame.
class GameObject {
 public:
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Scene& scene() const { return *scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  GameObject* Child(std::size_t index) const;
  std::size_t SiblingIndex() const;
  GameObject& AddChild(std::string name);
  // Moves this object under newParent (nullptr: a root of its scene), keeping its flags.
  void SetParent(GameObject* newParent);
  bool IsDescendantOf(const GameObject& ancestor) const;

  template <typename T, typename... Args>
  std::shared_ptr<T> AddComponent(Args&&... args) {
    auto component = std::make_shared<T>(std::forward<Args>(args)...);
    Attach(component);
    return component;
  }

  template <typename T>
  std::shared_ptr<T> GetComponent() const {
    for (const auto& component : components_)
      if (auto typed = std::dynamic_pointer_cast<T>(component); typed && !component->destroyed()) return typed;
    return nullptr;
  }

  template <typename T>
  std::vector<std::shared_ptr<T>> GetComponents() const {
    std::vector<std::shared_ptr<T>> found;
    CollectOwn(found);
    return found;
  }

  // Depth first, a node before its children, children in sibling order.
  template <typename T>
  std::vector<std::shared_ptr<T>> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<std::shared_ptr<T>> found;
    CollectInChildren(found, includeInactive);
    return found;
  }

  template <typename T>
  std::shared_ptr<T> GetComponentInChildren(bool includeInactive = false) const {
    auto found = GetComponentsInChildren<T>(includeInactive);
    return found.empty() ? nullptr : found.front();
  }

  // This object first, then each ancestor in turn.
  template <typename T>
  std::shared_ptr<T> GetComponentInParent() const {
    for (const GameObject* node = this; node != nullptr; node = node->parent_)
      if (auto component = node->GetComponent<T>()) return component;
    return nullptr;
  }

  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

 private:
  friend class Scene;
  friend class Component;

  GameObject(Scene& scene, std::string name, GameObject* parent);

  void Attach(std::shared_ptr<Component> component);
  // Brings every component of the subtree in line with its activity, in tree order when it
  // becomes active and in reverse tree order when it becomes inactive.
  void RefreshSubtree(bool becameActive);
  void CollectSubtree(std::vector<GameObject*>& nodes);
  void TeardownSubtree();
  std::unique_ptr<GameObject> Detach();

  template <typename T>
  void CollectOwn(std::vector<std::shared_ptr<T>>& found) const {
    for (const auto& component : components_)
      if (auto typed = std::dynamic_pointer_cast<T>(component); typed && !component->destroyed())
        found.push_back(typed);
  }

  template <typename T>
  void CollectInChildren(std::vector<std::shared_ptr<T>>& found, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    CollectOwn(found);
    for (const auto& child : children_) child->CollectInChildren(found, includeInactive);
  }

  Scene* scene_;
  std::string name_;
  GameObject* parent_;
  bool activeSelf_ = true;
  bool destroyQueued_ = false;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::shared_ptr<Component>> components_;
};

}  // namespace Engine
