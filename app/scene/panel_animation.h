#pragma once

#include <memory>

namespace Engine::UI {
class AnimatorController;
class RectTransform;
}  // namespace Engine::UI

namespace Tabula::App {

// The tool panel's state machine over its bool parameter "opened": the panel slides between its open
// and closed heights (anchored y) in SlideSeconds, and the chevron on its handle turns with it,
// pointing down while open and up while closed. It enters closed, so each showing slides the panel
// in; a slide cut short turns back from where the panel is.
class PanelAnimation {
 public:
  static constexpr float SlideSeconds = 0.3f;

  static std::shared_ptr<const Engine::UI::AnimatorController> Make(std::shared_ptr<Engine::UI::RectTransform> panel,
                                                                    std::shared_ptr<Engine::UI::RectTransform> chevron,
                                                                    float openY, float closedY);
};

}  // namespace Tabula::App
