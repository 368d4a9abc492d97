#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "src/frame/container/type_name.h"
#include "src/frame/navigation/i_hideable.h"
#include "src/frame/navigation/i_popup.h"
#include "src/frame/navigation/i_screen.h"
#include "src/frame/navigation/i_simple_popup.h"
#include "src/frame/navigation/i_simple_screen.h"

namespace Engine {
class GameObject;
}

namespace Orvane::Base::Navigation {

// Shows at most one screen and one popup over it, picking views by their view interface among the
// views found under the views container at construction. Popups may close themselves without
// telling the navigator, so the current popup may already be hidden when it is hidden again.
class Navigator {
 public:
  // Deactivates the container's direct children and collects every view under it, in tree order.
  explicit Navigator(Engine::GameObject& viewsContainer);
  virtual ~Navigator() = default;
  Navigator(const Navigator&) = delete;
  Navigator& operator=(const Navigator&) = delete;

  virtual void InitializeViews();

  template <std::derived_from<ISimpleScreen> T>
  void OpenScreen() {
    OpenScreen<T>([](T& view) { view.Show(); });
  }

  template <std::derived_from<IScreen> T>
  void OpenScreen(std::function<void(T&)> showAction) {
    OpenScreenOf(ViewType::Of<T>(), Erase(std::move(showAction)));
  }

  template <std::derived_from<ISimplePopup> T>
  void OpenPopup() {
    OpenPopup<T>([](T& view) { view.Show(); });
  }

  template <std::derived_from<IPopup> T>
  void OpenPopup(std::function<void(T&)> showAction) {
    OpenPopupOf(ViewType::Of<T>(), Erase(std::move(showAction)));
  }

  void DismissPopup();

 protected:
  // A view interface as the typed operations name it: its full name and a test for it. Templates
  // cannot be virtual, so the typed operations funnel into the two overridable ones below.
  struct ViewType {
    std::string fullName;
    bool (*isA)(const IHideable& view);

    template <typename T>
    static ViewType Of() {
      return {Utils::FullTypeName<T>(), [](const IHideable& view) { return dynamic_cast<const T*>(&view) != nullptr; }};
    }
  };
  using ShowAction = std::function<void(IHideable&)>;

  virtual void OpenScreenOf(const ViewType& type, const ShowAction& showAction);
  virtual void OpenPopupOf(const ViewType& type, const ShowAction& showAction);

 private:
  template <typename T>
  static ShowAction Erase(std::function<void(T&)> showAction) {
    return [showAction = std::move(showAction)](IHideable& view) { showAction(dynamic_cast<T&>(view)); };
  }

  static std::vector<std::shared_ptr<IHideable>> PrepareViews(Engine::GameObject& viewsContainer);
  std::shared_ptr<IHideable> FindViewOfType(const ViewType& type) const;
  void CheckInitialized() const;

  std::vector<std::shared_ptr<IHideable>> gameViews;
  std::shared_ptr<IHideable> currentScreen;
  std::shared_ptr<IHideable> currentPopup;
  bool initialized = false;
};

}  // namespace Orvane::Base::Navigation
