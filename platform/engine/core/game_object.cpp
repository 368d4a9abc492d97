/*
 * Keeps the object tree's links and activity flags and passes their changes on to the components.
 * A change first alters the tree and raises the scene's walk version, then settles
 * activeInHierarchy_ through the subtree, and last refreshes components if the object's effective
 * activity flipped. Component lookups use a small cache per object, which a version counter marks
 * as stale.
 */
#include "platform/engine/core/game_object.h"

#include <algorithm>

#include "platform/engine/core/scene.h"
#include "platform/engine/system/exceptions.h"

namespace Engine {

// activeSelf_ starts true, so the effective activity of a new object is its parent's, and a root
// begins active.
GameObject::GameObject(Scene& scene, std::string name, GameObject* parent)
    : scene_(&scene),
      name_(std::move(name)),
      parent_(parent),
      activeInHierarchy_(parent == nullptr || parent->activeInHierarchy_) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  const bool wasActive = activeInHierarchy_;
  activeSelf_ = active;
  scene_->WalksChanged();
  UpdateActiveInHierarchy();
  // Under an inactive parent only activeSelf_ changes, so there is nothing to tell the components.
  if (wasActive != activeInHierarchy_) RefreshSubtree(activeInHierarchy_);
}

// Before any hook runs, so that every hook the change calls sees the flags as they now are.
void GameObject::UpdateActiveInHierarchy() {
  const bool active = activeSelf_ && (parent_ == nullptr || parent_->activeInHierarchy_);
  // Children depend on this value and their own flags alone, so when it stays the same the subtree
  // below is already right.
  if (active == activeInHierarchy_) return;
  activeInHierarchy_ = active;
  for (const auto& child : children_) child->UpdateActiveInHierarchy();
}

void GameObject::ComponentsChanged() {
  ++componentsVersion_;
  scene_->WalksChanged();
}

std::uint64_t GameObject::Matches(const void* type, bool (*isA)(const Component*)) const {
  auto entry = std::find_if(matches_.begin(), matches_.end(), [type](const TypeMatches& m) { return m.type == type; });
  if (entry == matches_.end()) {
    // The version is one ahead of the current one so that the check below finds the entry stale
    // and fills it; 0 would pass for fresh on an object whose version is still 0.
    entry = matches_.insert(matches_.end(), TypeMatches{type, componentsVersion_ + 1, 0});
  } else if (entry != matches_.begin()) {
    // The types asked for most drift to the front.
    std::iter_swap(entry, entry - 1);
    --entry;
  }
  if (entry->version != componentsVersion_) {
    entry->version = componentsVersion_;
    entry->indices = 0;
    // Live matches at positions 0 and 2 give binary 101, or 5. VisitOwn comes here only with at
    // most 64 components, since a shift by 64 would be undefined.
    for (std::size_t index = 0; index < components_.size(); ++index)
      if (!components_[index]->destroyed() && isA(components_[index].get())) entry->indices |= std::uint64_t{1} << index;
  }
  return entry->indices;
}

GameObject* GameObject::Child(std::size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

std::size_t GameObject::SiblingIndex() const {
  const auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& node) { return node.get() == this; });
  return static_cast<std::size_t>(it - siblings.begin());
}

GameObject& GameObject::AddChild(std::string name) {
  children_.push_back(std::unique_ptr<GameObject>(new GameObject(*scene_, std::move(name), this)));
  scene_->WalksChanged();
  return *children_.back();
}

bool GameObject::IsDescendantOf(const GameObject& ancestor) const {
  for (const GameObject* node = parent_; node != nullptr; node = node->parent_)
    if (node == &ancestor) return true;
  return false;
}

void GameObject::SetParent(GameObject* newParent) {
  if (newParent == parent_) return;
  // Either case would close a loop of objects owning each other, cut off from the scene's roots.
  if (newParent == this || (newParent != nullptr && newParent->IsDescendantOf(*this)))
    throw InvalidOperationException("Cannot make " + name_ + " a child of itself or of its own descendant");
  if (newParent != nullptr && newParent->scene_ != scene_)
    throw InvalidOperationException("Cannot move " + name_ + " into another scene");
  const bool wasActive = activeInHierarchy_;
  auto self = Detach();
  parent_ = newParent;
  (newParent ? newParent->children_ : scene_->roots_).push_back(std::move(self));
  UpdateActiveInHierarchy();
  if (wasActive != activeInHierarchy_) RefreshSubtree(activeInHierarchy_);
}

std::unique_ptr<GameObject> GameObject::Detach() {
  auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& node) { return node.get() == this; });
  // Ownership is moved out before the erase, which would otherwise delete this object while its
  // method runs.
  std::unique_ptr<GameObject> self = std::move(*it);
  siblings.erase(it);
  scene_->WalksChanged();
  return self;
}

void GameObject::Attach(std::shared_ptr<Component> component) {
  component->gameObject_ = this;
  components_.push_back(component);
  ComponentsChanged();
  // Refresh comes last, so whatever it sets off finds the component owned, listed and visible to
  // lookups.
  component->Refresh();
}

void GameObject::CollectSubtree(std::vector<GameObject*>& nodes) {
  nodes.push_back(this);
  for (const auto& child : children_) child->CollectSubtree(nodes);
}

void GameObject::RefreshSubtree(bool becameActive) {
  std::vector<GameObject*> nodes;
  CollectSubtree(nodes);
  if (!becameActive) std::reverse(nodes.begin(), nodes.end());
  for (GameObject* node : nodes) {
    // A copy, because a Refresh that adds a component to this node may reallocate the list; its
    // shares also keep the components alive.
    auto components = node->components_;
    if (!becameActive) std::reverse(components.begin(), components.end());
    for (const auto& component : components) component->Refresh();
  }
}

void GameObject::TeardownSubtree() {
  std::vector<GameObject*> nodes;
  CollectSubtree(nodes);
  // For a parent A with children B and C the order is C, B, A, so children go before their parent.
  for (auto node = nodes.rbegin(); node != nodes.rend(); ++node) {
    auto components = (*node)->components_;
    for (auto component = components.rbegin(); component != components.rend(); ++component) (*component)->Teardown();
  }
}

}  // namespace Engine
