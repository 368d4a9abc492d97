/*
 * Puts a full-screen ad on the overlay layer and raises its events. Show spends the ad's single
 * use, asks the format whether this show fails, and otherwise hands over to a Showing, which
 * builds the screen and later closes it. Event handlers run through DeliverEvents, apart from the
 * code that builds and destroys the screen. No member owns the Showing: it lives through the
 * callbacks that captured it, which are the buttons, the back key and the scheduled close.
 */
#include "platform/sdk/ads/simulated_full_screen_ad.h"

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/scene.h"
#include "platform/engine/system/log.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/scene_building.h"
#include "platform/reactive/frame_scheduler.h"
#include "platform/sdk/ads/overlay_layer.h"
#include "platform/sdk/ads/sdk_delivery.h"

namespace Sdk::Ads {
namespace {

using Engine::Color;

// One ad on the screen, from Open to Close.
class Showing : public std::enable_shared_from_this<Showing> {
 public:
  Showing(const SimulatedAdSetup& setup, std::shared_ptr<IFullScreenAd> ad, std::function<void(Reward)> onReward)
      : setup_(setup), ad_(std::move(ad)), onReward_(std::move(onReward)) {}

  void Open() {
    const auto layer = OverlayLayer::Current();
    if (layer) {
      Build(*layer);
    } else {
      Engine::Log::Warning("Ads simulation: no overlay layer to show the " + setup_.title +
                           " ad on; it closes by itself");
    }
    DeliverEvents(setup_.answers, [ad = ad_, paid = setup_.behaviour.paid] {
      ad->OnAdFullScreenContentOpened.Raise();
      ad->OnAdImpressionRecorded.Raise();
      ad->OnAdPaid.Raise(paid);
    });
    const double closeAfter = setup_.behaviour.closeAfterSeconds;
    // Without a layer there is no button to press, so a close is scheduled even when
    // closeAfterSeconds is 0. With a layer, 0 leaves the ad up until it is dismissed, and 5 closes
    // it at Now() + 5.
    if (!layer || closeAfter > 0.0) {
      auto& scheduler = Rx::FrameScheduler::Instance();
      scheduler.ScheduleAt(scheduler.Now() + closeAfter, [self = shared_from_this()] { self->Close(); });
    }
  }

 private:
  void Build(OverlayLayer& layer) {
    // The buttons and the back key keep the showing alive while the ad is on the screen.
    const auto self = shared_from_this();
    auto& screen = layer.AddScreen(setup_.objectName, Color(0.05f, 0.05f, 0.08f, 0.94f), [self] { self->Close(); });
    screen_ = screen.GetComponent<Engine::UI::Image>();
    namespace Build = Engine::UI::Build;
    auto content = Build::MakeButton(Build::AddArea(screen, "adContent", {0.08f, 0.2f}, {0.92f, 0.8f}),
                                     "Test " + setup_.title + " ad\n" + setup_.adUnitId, Color(0.85f, 0.9f, 0.98f));
    content->onClick.Subscribe(
        [self] { DeliverEvents(self->setup_.answers, [ad = self->ad_] { ad->OnAdClicked.Raise(); }); });
    auto close = Build::MakeButton(Build::AddArea(screen, "adCloseButton", {0.7f, 0.88f}, {0.95f, 0.95f}), "Close",
                                   Color(0.9f, 0.9f, 0.9f));
    close->onClick.Subscribe([self] { self->Close(); });
  }

  void Close() {
    // The button, the back key and the timer can each get here for the same ad; the first one
    // wins, so the reward and the closed event are delivered once.
    if (closed_) return;
    closed_ = true;
    // The lock gives null when no screen was built or it has already gone, and then there is
    // nothing to destroy.
    if (const auto screen = screen_.lock(); screen && !screen->destroyed())
      screen->gameObject()->scene().Destroy(*screen->gameObject());
    DeliverEvents(setup_.answers, [ad = ad_, onReward = onReward_, reward = setup_.behaviour.reward] {
      if (onReward) onReward(reward);
      ad->OnAdFullScreenContentClosed.Raise();
    });
  }

  SimulatedAdSetup setup_;
  std::shared_ptr<IFullScreenAd> ad_;
  std::function<void(Reward)> onReward_;
  // Weak, because the screen's callbacks hold the Showing; a strong pointer back would make a
  // cycle.
  std::weak_ptr<Engine::UI::Image> screen_;
  bool closed_ = false;
};

}  // namespace

// Also spends the ad's use, so a later Show ends in the failed event. An ad already on the screen
// is not closed here.
void FullScreenAdSimulation::Destroy(IFullScreenAd& ad) {
  usable_ = false;
  ad.OnAdPaid.Clear();
  ad.OnAdClicked.Clear();
  ad.OnAdImpressionRecorded.Clear();
  ad.OnAdFullScreenContentOpened.Clear();
  ad.OnAdFullScreenContentClosed.Clear();
  ad.OnAdFullScreenContentFailed.Clear();
}

void FullScreenAdSimulation::Show(std::shared_ptr<IFullScreenAd> ad, std::function<void(Reward)> onReward) {
  // The exchange tests and clears in one step, so two calls cannot both pass. The use is spent
  // even if the format then refuses the show.
  if (!usable_.exchange(false)) {
    DeliverEvents(setup_.answers, [ad] {
      ad->OnAdFullScreenContentFailed.Raise(AdError{1, "The ad has already been shown or was destroyed."});
    });
    return;
  }
  const auto format = setup_.format.lock();
  if (const auto error = format ? format->NextShow() : std::nullopt) {
    DeliverEvents(setup_.answers, [ad, error = *error] { ad->OnAdFullScreenContentFailed.Raise(error); });
    return;
  }
  // Open calls shared_from_this, so the Showing must already be owned by a shared_ptr.
  std::make_shared<Showing>(setup_, std::move(ad), std::move(onReward))->Open();
}

}  // namespace Sdk::Ads
