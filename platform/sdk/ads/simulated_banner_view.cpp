/*
 * Plays a banner ad with a coloured strip on the overlay layer. LoadAd takes its outcome from the
 * shared format simulation and has the worker deliver it after the load time; the worker raises
 * the events, while the strip is updated through a post to the main thread. Show, Hide, Destroy
 * and a finished load set flags and leave it to Refresh to bring the strip and the published
 * banner area in line with them.
 */
#include "platform/sdk/ads/simulated_banner_view.h"

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/scene.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/layout_frame.h"
#include "platform/engine/ui/scene_building.h"
#include "platform/reactive/main_thread_dispatcher.h"
#include "platform/sdk/ads/banner_area.h"
#include "platform/sdk/ads/overlay_layer.h"
#include "platform/sdk/ads/sdk_delivery.h"

namespace Sdk::Ads {
namespace {

// The strip's anchor and pivot: the point of the screen it sticks to.
Engine::Vector2 ScreenPoint(AdPosition position) {
  switch (position) {
    case AdPosition::Top:
      return {0.5f, 1.0f};
    case AdPosition::Bottom:
      return {0.5f, 0.0f};
    case AdPosition::TopLeft:
      return {0.0f, 1.0f};
    case AdPosition::TopRight:
      return {1.0f, 1.0f};
    case AdPosition::BottomLeft:
      return {0.0f, 0.0f};
    case AdPosition::BottomRight:
      return {1.0f, 0.0f};
    case AdPosition::Center:
      return {0.5f, 0.5f};
  }
  // Reached only by a value outside the enum, which is placed at the bottom centre.
  return {0.5f, 0.0f};
}

}  // namespace

SimulatedBannerView::SimulatedBannerView(std::string adUnitId, AdSize size, AdPosition position,
                                         std::shared_ptr<AdFormatSimulation> format,
                                         std::weak_ptr<Sdk::WorkerAnswers> answers)
    : adUnitId_(std::move(adUnitId)),
      size_(size),
      position_(position),
      format_(std::move(format)),
      answers_(std::move(answers)) {}

void SimulatedBannerView::LoadAd(const AdRequest&) {
  const auto worker = answers_.lock();
  if (!worker || destroyed_) return;
  // The outcome is settled when the load is requested, not when it is delivered, so failFirst
  // counts loads in the order of the calls.
  const auto failure = format_->NextLoad();
  const ResponseInfo response = format_->Response();
  // Holding self keeps the banner alive until the answer has run. If Destroy comes first, the
  // answer still runs, but the handlers have been cleared and Refresh builds no strip.
  worker->Deliver(format_->behaviour().loadSeconds,
                  [self = shared_from_this(), failure, response, paid = format_->behaviour().paid](double) {
                    if (failure) {
                      self->OnBannerAdLoadFailed.Raise(*failure);
                      return;
                    }
                    {
                      // The worker writes the response while GetResponseInfo may be reading it on
                      // another thread.
                      const std::lock_guard lock(self->responseMutex_);
                      self->response_ = response;
                    }
                    self->loaded_ = true;
                    // Scene objects belong to the main thread, so the worker only posts the
                    // refresh. The weak pointer keeps a waiting post from prolonging the banner's
                    // life.
                    Rx::MainThreadDispatcher::Post([weak = std::weak_ptr<SimulatedBannerView>(self)] {
                      if (const auto banner = weak.lock()) banner->Refresh();
                    });
                    self->OnBannerAdLoaded.Raise();
                    self->OnAdImpressionRecorded.Raise();
                    self->OnAdPaid.Raise(paid);
                  });
}

void SimulatedBannerView::Show() {
  hidden_ = false;
  Refresh();
}

void SimulatedBannerView::Hide() {
  hidden_ = true;
  Refresh();
}

void SimulatedBannerView::Destroy() {
  // Must be set before Refresh, which removes the strip only when it sees this flag.
  destroyed_ = true;
  Refresh();
  OnBannerAdLoaded.Clear();
  OnBannerAdLoadFailed.Clear();
  OnAdPaid.Clear();
  OnAdClicked.Clear();
  OnAdImpressionRecorded.Clear();
  OnAdFullScreenContentOpened.Clear();
  OnAdFullScreenContentClosed.Clear();
}

ResponseInfo SimulatedBannerView::GetResponseInfo() const {
  const std::lock_guard lock(responseMutex_);
  return response_;
}

void SimulatedBannerView::Refresh() {
  auto strip = strip_.lock();
  // A strip destroyed along with its scene counts as missing, so a visible banner gets a new one
  // below.
  if (strip && strip->destroyed()) strip = nullptr;
  if (destroyed_) {
    if (strip) {
      strip->gameObject()->scene().Destroy(*strip->gameObject());
      BannerArea::Publish(std::nullopt);
    }
    return;
  }
  // Hide before the load ends is remembered: the loaded banner stays out of sight until Show.
  const bool visible = loaded_ && !hidden_;
  if (!strip && visible) {
    BuildStrip();
    // Still empty when there is no overlay layer; nothing is published then, and the next Refresh
    // tries again.
    strip = strip_.lock();
  }
  if (!strip) return;
  strip->gameObject()->SetActive(visible);
  // Measured after the strip is switched on or off; a hidden banner publishes nothing, so layouts
  // get their space back.
  BannerArea::Publish(visible ? std::optional(Engine::UI::FrameOf(*strip->gameObject()).ScreenRect()) : std::nullopt);
}

void SimulatedBannerView::BuildStrip() {
  const auto layer = OverlayLayer::Current();
  if (!layer) return;
  const Engine::Vector2 point = ScreenPoint(position_);
  namespace Build = Engine::UI::Build;
  const Engine::Vector2 size{static_cast<float>(size_.width) * UnitsPerDp,
                             static_cast<float>(size_.height) * UnitsPerDp};
  auto button = Build::MakeButton(Build::AddRect(*layer->gameObject(), format_->ObjectName(), point, point, {}, size),
                                  "Test banner ad", Engine::Color(0.98f, 0.93f, 0.7f));
  // The subscription holds the banner weakly, so the strip doesn't keep it alive. A click is
  // passed to the worker, because SDK events are raised there, and the inner self keeps the banner
  // until that is done.
  button->onClick.Subscribe([weak = weak_from_this()] {
    if (const auto self = weak.lock()) DeliverEvents(self->answers_, [self] { self->OnAdClicked.Raise(); });
  });
  strip_ = button;
}

}  // namespace Sdk::Ads
