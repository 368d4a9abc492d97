#pragma once

#include <memory>
#include <string>

#include "platform/engine/system/event.h"
#include "src/services/metrics/i_metrics_service.h"
#include "src/services/rating/i_rate_popup_view.h"
#include "src/services/rating/i_rate_state_repository.h"

namespace Orvane::Base::AppRate::Presentation {

// Rate opens the store (on Android), write sends a feedback e-mail, close snoozes the offer; each
// choice is reported and remembered, and closes the popup. Lives as long as its view, which owns it.
class RatePopupPresenter {
 public:
  static constexpr const char* EmailTitle = "[App feedback] Vimbly";
  static constexpr const char* EmailBody = "Please let us know how to improve, thanks!\n\n";

  // `emailRecipient` is the support address of the "appRateConfig" asset.
  RatePopupPresenter(IRatePopupView& view, int sessionsToSnooze,
                     std::shared_ptr<Public::IRateStateRepository> rateStateRepository,
                     std::shared_ptr<Metrics::Public::IMetricsService> metricsService, std::string emailRecipient);
  ~RatePopupPresenter();
  RatePopupPresenter(const RatePopupPresenter&) = delete;
  RatePopupPresenter& operator=(const RatePopupPresenter&) = delete;

 private:
  void OnShow(IRatePopupView::ExitAction onExit);
  void OnRate();
  void OnWrite();
  void OnClose();
  void ExitAppForFeedback() const;
  void SendFeedbackEmail() const;

  IRatePopupView& view;
  const int sessionsToSnooze;
  std::shared_ptr<Public::IRateStateRepository> rateStateRepository;
  std::shared_ptr<Metrics::Public::IMetricsService> metricsService;
  const std::string EmailRecipient;
  IRatePopupView::ExitAction onExitAppForFeedback;
  Engine::Event<IRatePopupView::ExitAction>::Handle showHandle;
  Engine::Event<>::Handle rateHandle;
  Engine::Event<>::Handle writeHandle;
  Engine::Event<>::Handle closeHandle;
};

}  // namespace Orvane::Base::AppRate::Presentation
