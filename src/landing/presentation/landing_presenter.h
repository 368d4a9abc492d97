#pragma once

#include <memory>

#include "platform/engine/system/event_subscriptions.h"
#include "src/frame/navigation/navigator.h"
#include "src/landing/metrics/tabula_metrics.h"
#include "src/landing/public/i_landing_view.h"
#include "src/landing/projects/project_service.h"
#include "src/services/rating/i_rate_state_repository.h"
#include "src/services/rating/should_show_rate_button.h"

namespace Tabula::Landing::Presentation {

// The landing screen's logic: starting a new drawing and rating the application. Constructed by
// its view, which owns it.
class LandingPresenter {
 public:
  // Subscribes to the view's events, then shows or hides the rate button once for the whole run.
  LandingPresenter(ILandingView& view, std::shared_ptr<Orvane::Base::Navigation::Navigator> navigator,
                   std::shared_ptr<Metrics::TabulaMetrics> metrics,
                   std::shared_ptr<Services::ProjectService> projectService,
                   const Orvane::Base::AppRate::Domain::ShouldShowRateButton& shouldShowRateButton,
                   std::shared_ptr<Orvane::Base::AppRate::Public::IRateStateRepository> rateStateRepository);
  LandingPresenter(const LandingPresenter&) = delete;
  LandingPresenter& operator=(const LandingPresenter&) = delete;

 private:
  void NewProject();
  void Rate();

  ILandingView& view;
  std::shared_ptr<Metrics::TabulaMetrics> metrics;
  std::shared_ptr<Services::ProjectService> projectService;
  std::shared_ptr<Orvane::Base::AppRate::Public::IRateStateRepository> rateStateRepository;
  std::shared_ptr<Orvane::Base::Navigation::Navigator> navigator;
  Engine::EventSubscriptions subscriptions;
};

}  // namespace Tabula::Landing::Presentation
