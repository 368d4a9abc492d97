#pragma once

#include <cstdint>
#include <memory>

#include "platform/engine/core/component.h"
#include "platform/engine/system/event.h"
#include "platform/reactive/disposable.h"

namespace Engine::UI {
class Button;
class Text;
}  // namespace Engine::UI

namespace Tabula::Debug::Delivery {

// To the nearest integer, halves to the even neighbour (59.5 gives 60, 58.5 gives 58); clamped to
// the range of the result.
std::int32_t RoundHalfToEven(float value);

// A frame-rate overlay: the current, lowest and highest frames per second, rewritten four times a
// second, with a button that starts the lowest and highest over.
class DebugWidget final : public Engine::Component {
 public:
  static constexpr double RefreshSeconds = 0.25;

  // The scene's objects behind the widget's fields.
  DebugWidget(std::shared_ptr<Engine::UI::Text> fpsDetails, std::shared_ptr<Engine::UI::Button> resetButton);

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Reset();
  void RefreshText();

  std::shared_ptr<Engine::UI::Text> fpsDetails;
  std::shared_ptr<Engine::UI::Button> resetButton;
  std::int32_t fps = 0;
  std::int32_t minFps = 0;
  std::int32_t maxFps = 0;
  std::shared_ptr<Rx::IDisposable> refreshTimer;
  Engine::Event<>::Handle resetHandle = 0;
};

}  // namespace Tabula::Debug::Delivery
