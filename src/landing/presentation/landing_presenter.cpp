/*
 * Turns two view events into actions: a new drawing is counted and opens the board screen, a
 * rating is counted and leads to the store page. The constructor subscribes to both events and
 * sets the rate button's first state. After that, control comes in only through those events.
 */
#include "src/landing/presentation/landing_presenter.h"

#include <string>
#include <utility>

#include "src/board/public/i_slate_view.h"
#include "src/services/rating/app_links.h"

namespace Tabula::Landing::Presentation {

LandingPresenter::LandingPresenter(
    ILandingView& view, std::shared_ptr<Orvane::Base::Navigation::Navigator> navigator,
    std::shared_ptr<Metrics::TabulaMetrics> metrics, std::shared_ptr<Services::ProjectService> projectService,
    const Orvane::Base::AppRate::Domain::ShouldShowRateButton& shouldShowRateButton,
    std::shared_ptr<Orvane::Base::AppRate::Public::IRateStateRepository> rateStateRepository)
    : view(view),
      metrics(std::move(metrics)),
      projectService(std::move(projectService)),
      rateStateRepository(std::move(rateStateRepository)),
      navigator(std::move(navigator)) {
  // The handlers reach the members through this: the pointer parameters of the same names are
  // already moved from here.
  subscriptions.Listen(view.OnNewProject(), [this] { NewProject(); });
  subscriptions.Listen(view.OnRate(), [this] { Rate(); });
  view.ToggleRateButton(shouldShowRateButton.Execute());
}

void LandingPresenter::NewProject() {
  // Counted before the new drawing exists: it is stored only when the board closes.
  metrics->NewProject(projectService->Count());
  navigator->OpenScreen<Slate::Presentation::ISlateView>(
      [](Slate::Presentation::ISlateView& board) { board.ShowWith({}); });
}

void LandingPresenter::Rate() {
  metrics->Rate();
  // Recorded on the press itself, before the redirect, whatever the user then does on the store
  // page.
  rateStateRepository->RateAccepted();
  view.ToggleRateButton(false);
  Orvane::Base::AppRate::Infrastructure::AppLinks::RedirectToStorePage();
}

}  // namespace Tabula::Landing::Presentation
