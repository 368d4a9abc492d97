/*
 * Keeps the scene tree as vectors of owned children, with parentless nodes held in the scene's
 * roots. Whether a node is active is worked out by walking up its parents, not stored, so
 * SetActive and SetParent compare the answer before and after a change and notify the subtree only
 * when it differs. Notifications and teardown walk copied lists, because the hooks they run may
 * add children or components.
 */
#include "platform/engine/core/game_object.h"

#include <algorithm>

#include "platform/engine/core/scene.h"
#include "platform/engine/system/exceptions.h"

namespace Engine {

GameObject::GameObject(Scene& scene, std::string name, GameObject* parent)
    : scene_(&scene), name_(std::move(name)), parent_(parent) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const GameObject* node = this; node != nullptr; node = node->parent_)
    if (!node->activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  const bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  const bool isActive = activeInHierarchy();
  // Switching on a child of an inactive parent leaves both answers false, so nothing is notified
  // until the parent is switched on.
  if (wasActive != isActive) RefreshSubtree(isActive);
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
  // The constructor is private, which puts it out of reach of std::make_unique.
  children_.push_back(std::unique_ptr<GameObject>(new GameObject(*scene_, std::move(name), this)));
  return *children_.back();
}

bool GameObject::IsDescendantOf(const GameObject& ancestor) const {
  for (const GameObject* node = parent_; node != nullptr; node = node->parent_)
    if (node == &ancestor) return true;
  return false;
}

void GameObject::SetParent(GameObject* newParent) {
  if (newParent == parent_) return;
  // A cycle would cut the subtree off from the roots and make the walks up the parents endless.
  if (newParent == this || (newParent != nullptr && newParent->IsDescendantOf(*this)))
    throw InvalidOperationException("Cannot make " + name_ + " a child of itself or of its own descendant");
  if (newParent != nullptr && newParent->scene_ != scene_)
    throw InvalidOperationException("Cannot move " + name_ + " into another scene");
  const bool wasActive = activeInHierarchy();
  // Detach finds the owning list through parent_, so it has to run before parent_ changes. The
  // node always joins its new siblings as the last one.
  auto self = Detach();
  parent_ = newParent;
  (newParent ? newParent->children_ : scene_->roots_).push_back(std::move(self));
  const bool isActive = activeInHierarchy();
  if (wasActive != isActive) RefreshSubtree(isActive);
}

std::unique_ptr<GameObject> GameObject::Detach() {
  auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& node) { return node.get() == this; });
  // Ownership is taken before the erase, which would otherwise destroy this object while its own
  // method is running.
  std::unique_ptr<GameObject> self = std::move(*it);
  siblings.erase(it);
  return self;
}

void GameObject::Attach(std::shared_ptr<Component> component) {
  component->gameObject_ = this;
  components_.push_back(component);
  // Last, because Awake and OnEnable may run in here, before AddComponent returns, and should
  // already find the component on its object.
  component->Refresh();
}

void GameObject::CollectSubtree(std::vector<GameObject*>& nodes) {
  nodes.push_back(this);
  for (const auto& child : children_) child->CollectSubtree(nodes);
}

void GameObject::RefreshSubtree(bool becameActive) {
  std::vector<GameObject*> nodes;
  CollectSubtree(nodes);
  // For A with children B and C the list is A, B, C; reversed it is C, B, A, so children are told
  // before their parent.
  if (!becameActive) std::reverse(nodes.begin(), nodes.end());
  for (GameObject* node : nodes) {
    auto components = node->components_;
    if (!becameActive) std::reverse(components.begin(), components.end());
    // Refresh reads the current flags, not becameActive, so if an earlier hook switched the object
    // off again, the components after it are not enabled.
    for (const auto& component : components) component->Refresh();
  }
}

void GameObject::TeardownSubtree() {
  std::vector<GameObject*> nodes;
  CollectSubtree(nodes);
  // Descendants are torn down before their ancestors. The nodes themselves stay allocated here,
  // and their components stay listed but marked destroyed.
  for (auto node = nodes.rbegin(); node != nodes.rend(); ++node) {
    auto components = (*node)->components_;
    for (auto component = components.rbegin(); component != components.rend(); ++component) (*component)->Teardown();
  }
}

}  // namespace Engine
