#include "platform/engine/core/scene.h"

#include <algorithm>
#include <utility>

#include "platform/engine/system/exceptions.h"

namespace Engine {

Scene::~Scene() { DestroyAll(); }

GameObject& Scene::CreateRoot(std::string name) {
  roots_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), nullptr)));
  WalksChanged();
  return *roots_.back();
}

namespace {

void CollectActive(const GameObject& object, bool (*keep)(const Component&), std::vector<Component*>& walk) {
  if (!object.activeSelf()) return;
  for (const auto& component : object.components())
    if (keep(*component)) walk.push_back(component.get());
  for (const auto& child : object.children()) CollectActive(*child, keep, walk);
}

bool Every(const Component&) { return true; }

}  // namespace

template <typename Hook>
void Scene::Walk(WalkList& list, bool (*keep)(const Component&), Hook hook) {
  struct Walking {
    explicit Walking(int& depth) : depth(depth) { ++depth; }
    ~Walking() { --depth; }
    int& depth;
  };
  // A walk from inside a hook lists for itself: the outer walk is still going through a kept list.
  if (walking_ > 0) {
    std::vector<Component*> nested;
    for (const auto& root : roots_) CollectActive(*root, keep, nested);
    const Walking walking(walking_);
    for (Component* component : nested) hook(*component);
    return;
  }
  if (list.version != walksVersion_) {
    list.components.clear();
    for (const auto& root : roots_) CollectActive(*root, keep, list.components);
    list.version = walksVersion_;
  }
  const Walking walking(walking_);
  for (Component* component : list.components) hook(*component);
}

void Scene::Start() {
  // A start that activates objects (a screen opened at start) never chains on for long.
  constexpr int MaxPasses = 16;
  for (int pass = 0; pass < MaxPasses; ++pass) {
    bool startedAny = false;
    Walk(everyComponent_, &Every, [&](Component& component) { startedAny = component.RunStart() || startedAny; });
    if (!startedAny) return;
  }
}

// A component that has started and has no Update of its own has nothing to do in this walk.
void Scene::Update() {
  Walk(
      updates_, [](const Component& component) { return !component.state_.started || component.state_.ownUpdate; },
      [](Component& component) { component.RunStartAndUpdate(); });
}

void Scene::LateUpdate() {
  Walk(
      lateUpdates_, [](const Component& component) { return component.state_.ownLateUpdate; },
      [](Component& component) { component.RunLateUpdate(); });
}

void Scene::ApplicationQuit() {
  Walk(everyComponent_, &Every, [](Component& component) { component.RunApplicationQuit(); });
}

// The walk begins at the object itself, so a repeated request is dropped as well as one below a
// queued ancestor. Queuing a child first and its parent second leaves both in the queue, which
// ProcessDestroyQueue sorts out.
void Scene::Destroy(GameObject& object) {
  for (const GameObject* node = &object; node != nullptr; node = node->parent_)
    if (node->destroyQueued_) return;
  object.destroyQueued_ = true;
  destroyQueue_.push_back(&object);
}

void Scene::Destroy(Component& component) {
  if (component.state_.destroyQueued || component.state_.destroyed) return;
  component.state_.destroyQueued = true;
  componentDestroyQueue_.push_back(component.shared_from_this());
}

void Scene::ProcessDestroyQueue() {
  if (walking_ > 0)
    throw InvalidOperationException("The destroy queue is processed between walks of the scene, not during one");
  // OnDestroy handlers may destroy more; those are handled in the next round of the same call.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    auto objects = std::exchange(destroyQueue_, {});
    auto components = std::exchange(componentDestroyQueue_, {});

    // An object whose ancestor is also queued goes down with that ancestor.
    std::erase_if(objects, [](GameObject* object) {
      for (GameObject* node = object->parent_; node != nullptr; node = node->parent_)
        if (node->destroyQueued_) return true;
      return false;
    });
    for (GameObject* object : objects) {
      object->TeardownSubtree();
      object->Detach();
    }
    for (const auto& component : components) {
      GameObject* owner = component->gameObject_;
      if (owner == nullptr) continue;
      component->Teardown();
      std::erase(owner->components_, component);
      owner->ComponentsChanged();
    }
  }
}

void Scene::DestroyAll() {
  // Destroy leaves roots_ unchanged, so iterating it here is sound; removal waits for the next
  // call.
  for (const auto& root : roots_) Destroy(*root);
  ProcessDestroyQueue();
}

std::vector<GameObject*> Scene::AllObjects() const {
  std::vector<GameObject*> nodes;
  for (const auto& root : roots_) root->CollectSubtree(nodes);
  return nodes;
}

}  // namespace Engine
