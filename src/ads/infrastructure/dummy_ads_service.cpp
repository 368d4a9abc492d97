/*
 * Supplies a diagnostic stream that emits nothing and, being Never, does not complete either.
 */
#include "src/ads/infrastructure/dummy_ads_service.h"

#include "platform/reactive/factories.h"

namespace Orvane::Base::Ads::Infrastructure {

Rx::Observable<std::string> DummyAdsService::OnCallback() { return Rx::Never<std::string>(); }

}  // namespace Orvane::Base::Ads::Infrastructure
