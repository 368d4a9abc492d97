#pragma once

#include "platform/engine/core/component.h"

namespace Engine {
class GameObject;
}

namespace Tabula {

// The scene's boot object. When it is created it sets the frame rate and runs the modules, which
// register every service; when the scene starts it initialises the views and opens the landing
// screen. Add it after the rest of the scene exists: the first module looks for the loader view.
// Nothing here catches a module's failure, so the modules after a failing one do not run.
class TabulaInit final : public Engine::Component {
 public:
  static constexpr int TargetFrameRate = 60;

  explicit TabulaInit(Engine::GameObject& viewsContainer);

 protected:
  void Awake() override;
  void Start() override;

 private:
  Engine::GameObject* viewsContainer;
};

}  // namespace Tabula
