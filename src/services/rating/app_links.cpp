/*
 * Builds this application's store link and sends it through the Android popup plugin, or passes a
 * given URL to the device's opener, which has no platform check here.
 */
#include "src/services/rating/app_links.h"

#include "platform/engine/system/log.h"
#include "platform/sdk/device/device.h"
#include "src/frame/shared/build_env.h"
#include "src/services/native_popups/android_native_popups.h"

namespace Orvane::Base::AppRate::Infrastructure {

std::string AppLinks::StoreAppDetails() {
  return "market://details?id=" + Sdk::Device::SharedDevice().Get()->PackageIdentifier();
}

void AppLinks::RedirectToStorePage() {
  // Leaves before the link is built, so other platforms get no log line either.
  if (!Shared::Infrastructure::BuildEnv::IsAndroid()) return;
  const std::string storeLink = StoreAppDetails();
  Engine::Log::Info(storeLink);
  NativePopups::AndroidNativePopups::RedirectToAppStoreRatingPage(storeLink);
}

void AppLinks::Open(const std::string& url) { Sdk::Device::SharedDevice().Get()->OpenURL(url); }

}  // namespace Orvane::Base::AppRate::Infrastructure
