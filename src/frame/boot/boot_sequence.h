#pragma once

#include <functional>
#include <vector>

namespace Engine {
class GameObject;
class Scene;
}  // namespace Engine

namespace Orvane::Base::Navigation {
class Navigator;
}

namespace Tabula {

// What a boot module may use of the scene it boots.
struct BootScene {
  Engine::Scene& scene;
  Engine::GameObject& viewsContainer;
};

// One module's Init: it builds its services from what earlier modules registered and registers them.
using BootModule = std::function<void(const BootScene&)>;

// The modules in the order they run, and the screen the navigator opens once the views exist. The
// application decides both; the boot object only runs them.
struct BootSequence {
  std::vector<BootModule> modules;
  std::function<void(Orvane::Base::Navigation::Navigator&)> openFirstScreen;
};

}  // namespace Tabula
