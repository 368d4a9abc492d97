/*
 * Connects the rate popup's events to metrics, the stored rate state and the links that leave the
 * application. Showing the popup supplies the exit action that a later choice may run. Each choice
 * is reported, recorded and followed by closing the view; rating and writing then run the exit
 * action and open their link, while closing only snoozes the offer.
 */
#include "src/services/rating/rate_popup_presenter.h"

#include <utility>

#include "src/services/rating/app_links.h"
#include "src/services/rating/escape_url.h"

namespace Orvane::Base::AppRate::Presentation {

RatePopupPresenter::RatePopupPresenter(IRatePopupView& view, int sessionsToSnooze,
                                       std::shared_ptr<Public::IRateStateRepository> rateStateRepository,
                                       std::shared_ptr<Metrics::Public::IMetricsService> metricsService,
                                       std::string emailRecipient)
    : view(view),
      sessionsToSnooze(sessionsToSnooze),
      rateStateRepository(std::move(rateStateRepository)),
      metricsService(std::move(metricsService)),
      EmailRecipient(std::move(emailRecipient)) {
  // The handlers capture this, so the handles are kept for the destructor to remove them before
  // the presenter goes.
  showHandle = view.OnShow().Subscribe([this](IRatePopupView::ExitAction onExit) { OnShow(std::move(onExit)); });
  rateHandle = view.OnRate().Subscribe([this] { OnRate(); });
  writeHandle = view.OnWrite().Subscribe([this] { OnWrite(); });
  closeHandle = view.OnClose().Subscribe([this] { OnClose(); });
}

// The view is held by reference and is still called here, so it must outlive the presenter.
RatePopupPresenter::~RatePopupPresenter() {
  view.OnShow().Unsubscribe(showHandle);
  view.OnRate().Unsubscribe(rateHandle);
  view.OnWrite().Unsubscribe(writeHandle);
  view.OnClose().Unsubscribe(closeHandle);
}

// Each showing replaces the earlier action, even with an empty one.
void RatePopupPresenter::OnShow(IRatePopupView::ExitAction onExit) { onExitAppForFeedback = std::move(onExit); }

void RatePopupPresenter::OnRate() {
  metricsService->Select("rate", "ratePopup");
  rateStateRepository->RateAccepted();
  view.Close();
  // Runs before the store page is requested, so the caller's action is finished when the
  // application starts to hand over.
  ExitAppForFeedback();
  Infrastructure::AppLinks::RedirectToStorePage();
}

void RatePopupPresenter::OnWrite() {
  metricsService->Select("write", "ratePopup");
  // Writing counts as declining: CouldRateNow answers false from here on, unlike after a snooze.
  rateStateRepository->RateDeclined();
  view.Close();
  ExitAppForFeedback();
  SendFeedbackEmail();
}

void RatePopupPresenter::OnClose() {
  // The close button reports the item "rate" as well: the analysis side counts it that way.
  metricsService->Select("rate", "ratePopup");
  rateStateRepository->RateSnoozed(sessionsToSnooze);
  view.Close();
}

void RatePopupPresenter::ExitAppForFeedback() const {
  // The action is optional, and calling an empty std::function would throw.
  if (onExitAppForFeedback) onExitAppForFeedback();
}

void RatePopupPresenter::SendFeedbackEmail() const {
  // Escaping keeps a space or "&" in the texts from breaking the query: "A & B" becomes
  // "A%20%26%20B". The recipient is inserted as configured.
  const std::string subject = MyEscapeURL(EmailTitle);
  const std::string body = MyEscapeURL(EmailBody);
  Infrastructure::AppLinks::Open("mailto:" + EmailRecipient + "?subject=" + subject + "&body=" + body);
}

}  // namespace Orvane::Base::AppRate::Presentation
