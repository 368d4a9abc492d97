/*
 * Joins the landing screen's scene objects to its presenter. Init checks the layout, resolves the
 * services, builds the presenter and then turns button clicks into the onRate and onNewProject
 * events. Show and Hide only switch the game object; the project list inside it reacts through its
 * own OnEnable and OnDisable. The navigator and the services must be registered before Init runs.
 */
#include "src/landing/delivery/landing_view.h"

#include <utility>

#include "platform/engine/core/game_object.h"
#include "platform/engine/ui/button.h"
#include "src/frame/container/dependency_manager.h"
#include "src/frame/shared/layout_check.h"
#include "src/frame/shared/while_alive.h"

namespace Tabula::Landing::Delivery {

using Orvane::Base::Shared::Infrastructure::WhileAlive;
using Orvane::Utils::DependencyManager;
namespace AppRate = Orvane::Base::AppRate;

LandingView::LandingView(LandingViewLayout layout) : layout(std::move(layout)) {}

void LandingView::Init() {
  // Checked first because the lines below dereference these pointers without testing them.
  Orvane::Base::Shared::CheckLayout("LandingView", {{"projectsWidget", layout.projectsWidget != nullptr},
                                                    {"rateButton", layout.rateButton != nullptr},
                                                    {"newProjectButton", layout.newProjectButton != nullptr}});
  auto navigator = DependencyManager::Resolve<Orvane::Base::Navigation::Navigator>();
  auto metrics = DependencyManager::Resolve<Metrics::TabulaMetrics>();
  auto projectService = DependencyManager::Resolve<Services::ProjectService>();
  const auto shouldShowRateButton = DependencyManager::Resolve<AppRate::Domain::ShouldShowRateButton>();
  auto rateStateRepository = DependencyManager::Resolve<AppRate::Public::IRateStateRepository>();
  presenter = std::make_unique<Presentation::LandingPresenter>(*this, std::move(navigator), std::move(metrics),
                                                               std::move(projectService), *shouldShowRateButton,
                                                               std::move(rateStateRepository));
  // The view owns the button through its layout, so a callback holding the view strongly would
  // keep both alive in a cycle.
  layout.rateButton->onClick.Subscribe(WhileAlive(*this, [](LandingView& view) { view.onRate.Raise(); }));
  layout.newProjectButton->onClick.Subscribe(WhileAlive(*this, [](LandingView& view) { view.onNewProject.Raise(); }));
  // The list builds its own presenter here; until this call its OnEnable raises nothing.
  layout.projectsWidget->Init();
}

void LandingView::Show() { gameObject()->SetActive(true); }

void LandingView::Hide() { gameObject()->SetActive(false); }

void LandingView::ToggleRateButton(bool enable) { layout.rateButton->gameObject()->SetActive(enable); }

void LandingView::OnDestroy() {
  // The presenter holds the navigator, which holds every view: letting go ends the loop.
  presenter.reset();
}

}  // namespace Tabula::Landing::Delivery
