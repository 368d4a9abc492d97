#include "platform/sdk/shared_instances.h"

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

// The replaced instance is let go here, not inside the slot's lock: its worker may still be posting.
template <typename Interface>
void Release(SharedInstance<Interface>& slot) {
  slot.Replace(nullptr).reset();
}

}  // namespace

void ReleaseSharedInstances() {
  Release(Ads::SharedMobileAds());
  Release(AppPlatform::SharedPlatform());
  Release(Gallery::SharedGallery());
  Release(Consent::SharedConsent());
  Release(Analytics::SharedClient());
  Release(Share::SharedShareSheet());
  Release(AndroidBridge::SharedBridge());
  Release(Device::SharedDevice());
  Release(Device::SharedLinkOpener());
}

}  // namespace Sdk
