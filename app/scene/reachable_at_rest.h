#pragma once

#include <memory>

#include "platform/engine/core/component.h"

namespace Engine::UI {
class CanvasGroup;
class RectTransform;
}  // namespace Engine::UI

namespace Tabula::App {

// For buttons that slide out of the way: usable only at their rest position. Away from it they
// fade with the distance slid, and no touch reaches them until they are back.
class ReachableAtRest final : public Engine::Component {
 public:
  ReachableAtRest(std::shared_ptr<Engine::UI::RectTransform> rect, std::shared_ptr<Engine::UI::CanvasGroup> group,
                  float restX, float fadeDistance);

 protected:
  void Update() override;

 private:
  std::shared_ptr<Engine::UI::RectTransform> rect;
  std::shared_ptr<Engine::UI::CanvasGroup> group;
  float restX;
  float fadeDistance;
};

}  // namespace Tabula::App
