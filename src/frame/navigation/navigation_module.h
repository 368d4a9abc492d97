#pragma once

namespace Engine {
class GameObject;
}

namespace Orvane::Base::Navigation {

// Builds the navigator over the scene's views container (which hides and collects the views) and
// registers it as Navigator.
class NavigationModule {
 public:
  NavigationModule() = delete;
  static void Init(Engine::GameObject& viewsContainer);
};

}  // namespace Orvane::Base::Navigation
