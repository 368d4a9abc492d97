#pragma once

#include <memory>

#include "src/ads/public/i_ads_service.h"

namespace Orvane::Base::Ads::Domain {

// Whether the banner should be on screen: what was asked for last, applied at once and again to
// each banner that loads. Main thread only.
class BannerVisibility final {
 public:
  BannerVisibility(std::shared_ptr<Public::IAdsService> adsService, bool shown);

  void Show();
  void Hide();
  // For a banner that has just loaded.
  void Apply() const;

 private:
  std::shared_ptr<Public::IAdsService> adsService;
  bool shown;
};

}  // namespace Orvane::Base::Ads::Domain
