#pragma once

#include <optional>
#include <string>

#include "platform/engine/core/component.h"
#include "src/frame/boot/boot_sequence.h"

namespace Engine {
class GameObject;
}

namespace Tabula {

// The scene's boot object. When it is created it sets the frame rate and runs the sequence's modules,
// which register every service; when the scene starts it initialises the views and opens the
// sequence's first screen. Add it after the rest of the scene exists: the first module looks for the
// loader view. A module's failure goes on to the engine, which logs it, so the modules after a
// failing one do not run; the failure is kept, and the scene start then opens nothing on the
// half-built boot.
class TabulaInit final : public Engine::Component {
 public:
  static constexpr int TargetFrameRate = 60;

  TabulaInit(Engine::GameObject& viewsContainer, BootSequence sequence);

  // Why boot stopped, once a module has failed; empty while it went well.
  const std::optional<std::string>& BootFailure() const { return bootFailure; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  Engine::GameObject* viewsContainer;
  BootSequence sequence;
  std::optional<std::string> bootFailure;
};

}  // namespace Tabula
