#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/core/component.h"

namespace Engine {

namespace Detail {
// One address per type, to tell types apart without comparing type_info.
template <typename T>
inline constexpr char TypeKey = 0;
}  // namespace Detail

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
  bool activeInHierarchy() const { return activeInHierarchy_; }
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
    std::shared_ptr<T> found;
    VisitOwn<T>([&](T* typed, const std::shared_ptr<Component>& component) {
      found = std::shared_ptr<T>(component, typed);
      return false;
    });
    return found;
  }

  template <typename T>
  std::vector<std::shared_ptr<T>> GetComponents() const {
    std::vector<std::shared_ptr<T>> found;
    CollectOwn(found);
    return found;
  }

  // GetComponent without taking a share: valid until the object's components change.
  template <typename T>
  T* FindComponent() const {
    T* found = nullptr;
    VisitOwn<T>([&](T* typed, const std::shared_ptr<Component>&) {
      found = typed;
      return false;
    });
    return found;
  }

  // Calls visit(T&) for each component GetComponents would answer, in the same order.
  template <typename T, typename Visit>
  void ForEachComponent(Visit&& visit) const {
    VisitOwn<T>([&](T* typed, const std::shared_ptr<Component>&) {
      visit(*typed);
      return true;
    });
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
  // Brings activeInHierarchy of this object and everything under it in line with the flags.
  void UpdateActiveInHierarchy();
  std::unique_ptr<GameObject> Detach();

  // Which components are live ones of a type, as bits by index, worked out once for each state of
  // the component list: lookups happen many times a frame, while components seldom come and go.
  struct TypeMatches {
    const void* type = nullptr;
    std::uint64_t version = 0;
    std::uint64_t indices = 0;
  };
  static constexpr std::size_t MaxIndexedComponents = 64;

  template <typename T>
  static T* Cast(Component* component) {
    if constexpr (std::is_base_of_v<Component, T>)
      return static_cast<T*>(component);
    else
      return dynamic_cast<T*>(component);
  }

  template <typename T>
  static bool IsA(const Component* component) {
    return dynamic_cast<const T*>(component) != nullptr;
  }

  std::uint64_t Matches(const void* type, bool (*isA)(const Component*)) const;
  // The components' list changed (one added, torn down or removed): lookups start afresh, and so
  // does the scene's list of what its walks visit.
  void ComponentsChanged();

  // visit(T*, const shared_ptr<Component>&) for each live component of type T in order, while it
  // answers true.
  template <typename T, typename Visit>
  void VisitOwn(Visit&& visit) const {
    if (components_.size() > MaxIndexedComponents) {
      for (const auto& component : components_)
        if (T* typed = dynamic_cast<T*>(component.get()); typed && !component->destroyed())
          if (!visit(typed, component)) return;
      return;
    }
    for (std::uint64_t bits = Matches(&Detail::TypeKey<T>, &IsA<T>); bits != 0; bits &= bits - 1) {
      const auto& component = components_[static_cast<std::size_t>(std::countr_zero(bits))];
      if (!visit(Cast<T>(component.get()), component)) return;
    }
  }

  template <typename T>
  void CollectOwn(std::vector<std::shared_ptr<T>>& found) const {
    VisitOwn<T>([&](T* typed, const std::shared_ptr<Component>& component) {
      found.emplace_back(component, typed);
      return true;
    });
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
  // activeSelf of this object and of every one above, kept up to date as they change.
  bool activeInHierarchy_ = true;
  bool destroyQueued_ = false;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::shared_ptr<Component>> components_;
  std::uint64_t componentsVersion_ = 0;
  mutable std::vector<TypeMatches> matches_;
};

}  // namespace Engine
