/*
 * Checks that ReleaseSharedInstances empties the shared SDK slots and that a slot makes a new
 * instance when it is next used. A Held for each slot creates the instance and watches it weakly,
 * the release follows, and each Held then checks its own slot.
 */
#include "platform/sdk/shared_instances.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/sdk/ads/mobile_ads.h"
#include "platform/sdk/analytics/analytics_client.h"
#include "platform/sdk/android_bridge/java_bridge.h"
#include "platform/sdk/app_platform/app_platform.h"
#include "platform/sdk/consent/consent.h"
#include "platform/sdk/device/device.h"
#include "platform/sdk/device/link_opener.h"
#include "platform/sdk/gallery/gallery.h"
#include "platform/sdk/share/share_sheet.h"

namespace Sdk {
namespace {

// What one slot holds before the release, seen weakly so that only the slot keeps it.
template <typename Interface>
struct Held {
  SharedInstance<Interface>& slot;
  // Get makes the instance if need be, and its shared pointer is gone once this is initialised. It
  // relies on slot being declared first, since members are initialised in that order.
  std::weak_ptr<Interface> before = slot.Get();

  void ExpectGoneAndMadeAfresh() const {
    // Has to come before the Get below, which fills the slot again.
    EXPECT_TRUE(before.expired());
    const auto fresh = slot.Get();
    EXPECT_NE(fresh, nullptr);
  }
};

// Every SDK the application reaches goes with the run, the simulations' worker threads with them.
TEST(SharedInstancesTest, ReleasingLetsGoOfEverySdkAndTheNextUseMakesAFreshOne) {
  // Only the slot is given; the default initialiser of before then calls Get, so there is an
  // instance to release.
  const Held<Ads::IMobileAds> ads{Ads::SharedMobileAds()};
  const Held<AppPlatform::IAppPlatform> platform{AppPlatform::SharedPlatform()};
  const Held<Gallery::IGallery> gallery{Gallery::SharedGallery()};
  const Held<Consent::IConsent> consent{Consent::SharedConsent()};
  const Held<Analytics::IAnalyticsClient> analytics{Analytics::SharedClient()};
  const Held<Share::IShareSheet> share{Share::SharedShareSheet()};
  const Held<AndroidBridge::IJavaBridge> bridge{AndroidBridge::SharedBridge()};
  const Held<Device::IDevice> device{Device::SharedDevice()};
  const Held<Device::ILinkOpener> opener{Device::SharedLinkOpener()};

  ReleaseSharedInstances();

  ads.ExpectGoneAndMadeAfresh();
  platform.ExpectGoneAndMadeAfresh();
  gallery.ExpectGoneAndMadeAfresh();
  consent.ExpectGoneAndMadeAfresh();
  analytics.ExpectGoneAndMadeAfresh();
  share.ExpectGoneAndMadeAfresh();
  bridge.ExpectGoneAndMadeAfresh();
  device.ExpectGoneAndMadeAfresh();
  opener.ExpectGoneAndMadeAfresh();
  // The checks have just filled the slots again, so a second release keeps those instances from
  // outliving the test.
  ReleaseSharedInstances();
}

}  // namespace
}  // namespace Sdk
