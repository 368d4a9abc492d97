/*
 * Requests an ad, reports the outcome and repeats after a failure. Request starts a round; a load
 * ends it and runs the owner's callback, while a failure sets a timer that calls Request again.
 * After a load nothing more is requested until the owner calls Request.
 */
#include "src/ads/domain/ad_load_loop.h"

#include <utility>

#include "platform/reactive/unit.h"
#include "src/frame/shared/while_alive.h"
#include "src/rx/observable_ex.h"

namespace Orvane::Base::Ads::Domain {

using Shared::Infrastructure::WhileAlive;

AdLoadLoop::AdLoadLoop(const Format& format, std::shared_ptr<Public::IAdsService> adsService,
                       AdsMetricsService metricsService, float secondsToRetry, std::function<void()> onLoaded)
    : format(format),
      adsService(std::move(adsService)),
      metricsService(std::move(metricsService)),
      secondsToRetry(secondsToRetry),
      onLoaded(std::move(onLoaded)) {}

void AdLoadLoop::Request() {
  (metricsService.*format.requested)();
  (adsService.get()->*format.load)(
      WhileAlive(*this, [](AdLoadLoop& loop) { loop.OnLoaded(); }),
      WhileAlive(*this, [](AdLoadLoop& loop, const std::string& error) { loop.OnFailedToLoad(error); }));
}

void AdLoadLoop::OnLoaded() {
  (metricsService.*format.loaded)();
  if (onLoaded) onLoaded();
}

void AdLoadLoop::OnFailedToLoad(const std::string& error) {
  (metricsService.*format.loadFailed)(error);
  // The timer's handle isn't kept, so the guard alone stops a retry once the loop is gone. With a
  // delay of 10, a failure at second 2 leads to a request at about second 12.
  Utils::RxUtils::ObservableEx::Timer(secondsToRetry)
      .Subscribe(WhileAlive(*this, [](AdLoadLoop& loop, const Rx::Unit&) { loop.Request(); }));
}

}  // namespace Orvane::Base::Ads::Domain
