/*
 * Records the wish before forwarding it, so that it can be repeated when a banner loads later.
 */
#include "src/ads/domain/banner_visibility.h"

#include <utility>

namespace Orvane::Base::Ads::Domain {

BannerVisibility::BannerVisibility(std::shared_ptr<Public::IAdsService> adsService, bool shown)
    : adsService(std::move(adsService)), shown(shown) {}

void BannerVisibility::Show() {
  shown = true;
  adsService->ShowBanner();
}

void BannerVisibility::Hide() {
  shown = false;
  adsService->HideBanner();
}

// Both states are sent, since a new banner has received none of the earlier calls.
void BannerVisibility::Apply() const {
  if (shown) {
    adsService->ShowBanner();
  } else {
    adsService->HideBanner();
  }
}

}  // namespace Orvane::Base::Ads::Domain
