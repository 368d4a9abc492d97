#pragma once

#include <memory>

#include "platform/engine/core/component.h"
#include "platform/engine/system/event.h"
#include "src/landing/delivery/projects_widget.h"
#include "src/landing/public/i_landing_view.h"
#include "src/landing/presentation/landing_presenter.h"

namespace Engine::UI {
class Button;
}

namespace Tabula::Landing::Delivery {

// The scene's objects behind the landing view's fields.
struct LandingViewLayout {
  std::shared_ptr<ProjectsWidget> projectsWidget;
  std::shared_ptr<Engine::UI::Button> rateButton;
  std::shared_ptr<Engine::UI::Button> newProjectButton;
};

// The first screen: the stored projects as tiles, a button for a new drawing and one for rating.
// Its list refills itself every time the screen is shown.
class LandingView final : public Engine::Component, public Presentation::ILandingView {
 public:
  explicit LandingView(LandingViewLayout layout);

  Engine::Event<>& OnNewProject() override { return onNewProject; }
  Engine::Event<>& OnRate() override { return onRate; }

  // Once, by the navigator. Throws InvalidOperationException naming the first field the layout left unset.
  void Init() override;
  void Show() override;
  void Hide() override;
  void ToggleRateButton(bool enable) override;

 protected:
  void OnDestroy() override;

 private:
  Engine::Event<> onNewProject;
  Engine::Event<> onRate;

  LandingViewLayout layout;
  // After the events it listens to, so that it goes first.
  std::unique_ptr<Presentation::LandingPresenter> presenter;
};

}  // namespace Tabula::Landing::Delivery
