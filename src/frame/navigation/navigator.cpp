/*
 * Moves between the views gathered at construction, with currentScreen and currentPopup as its
 * record of what is open. Opening hides what is being replaced, looks the new view up by type and
 * then runs the caller's showAction on it. A popup leaves the screen beneath it alone, while a new
 * screen also closes the popup. InitializeViews has to come before the first opening.
 */
#include "src/frame/navigation/navigator.h"

#include "platform/engine/core/game_object.h"
#include "platform/engine/system/exceptions.h"
#include "platform/engine/system/log.h"

namespace Orvane::Base::Navigation {
namespace {

// "LandingView (Tabula.Landing.Delivery.LandingView)": the view's object and its type; empty for none.
std::string DisplayText(const std::shared_ptr<IHideable>& view) {
  if (!view) return "";
  const IHideable& shown = *view;
  const std::string type = Utils::FullTypeName(typeid(shown));
  const auto* component = dynamic_cast<const Engine::Component*>(view.get());
  const Engine::GameObject* object = component ? component->gameObject() : nullptr;
  return object ? object->name() + " (" + type + ")" : type;
}

}  // namespace

Navigator::Navigator(Engine::GameObject& viewsContainer) : gameViews(PrepareViews(viewsContainer)) {}

// Inactive objects must be included in the search, because the loop has just deactivated the
// container's children.
std::vector<std::shared_ptr<IHideable>> Navigator::PrepareViews(Engine::GameObject& viewsContainer) {
  for (const auto& child : viewsContainer.children()) child->SetActive(false);
  return viewsContainer.GetComponentsInChildren<IHideable>(/*includeInactive=*/true);
}

// Kept out of the constructor because a view's Init may resolve the Navigator, as LandingView
// does, and it can be registered only once built.
void Navigator::InitializeViews() {
  for (const auto& view : gameViews) view->Init();
  initialized = true;
}

void Navigator::OpenScreenOf(const ViewType& type, const ShowAction& showAction) {
  CheckInitialized();
  Engine::Log::Info("> Navigator: OpenScreen(" + type.fullName + ") => screen to hide: " + DisplayText(currentScreen) +
                    ", popup to hide: " + DisplayText(currentPopup));
  // Hiding comes before the lookup, so reopening the current screen turns it off and on again
  // instead of leaving it untouched.
  if (currentScreen) currentScreen->Hide();
  if (currentPopup) currentPopup->Hide();
  currentPopup = nullptr;
  currentScreen = FindViewOfType(type);
  showAction(*currentScreen);
}

void Navigator::OpenPopupOf(const ViewType& type, const ShowAction& showAction) {
  CheckInitialized();
  Engine::Log::Info("> Navigator: OpenPopup(" + type.fullName + ") => popup to hide: " + DisplayText(currentPopup));
  if (currentPopup) currentPopup->Hide();
  currentPopup = FindViewOfType(type);
  showAction(*currentPopup);
}

void Navigator::DismissPopup() {
  Engine::Log::Info("> Navigator: DismissPopup() => popup to hide: " + DisplayText(currentPopup));
  if (currentPopup) currentPopup->Hide();
  currentPopup = nullptr;
}

// The first match in gameViews order wins; no match throws, so callers may dereference the result.
std::shared_ptr<IHideable> Navigator::FindViewOfType(const ViewType& type) const {
  for (const auto& view : gameViews)
    if (type.isA(*view)) return view;
  throw Engine::Exception("Can't find a reference for screen of type " + type.fullName);
}

void Navigator::CheckInitialized() const {
  if (!initialized)
    Engine::Log::Error("[ERROR] Navigator: Not initialized! Call Navigator.InitializeViews() before starting navigation.");
}

}  // namespace Orvane::Base::Navigation
