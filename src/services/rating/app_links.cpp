#include "src/services/rating/app_links.h"

#include "platform/sdk/device/device.h"

namespace Orvane::Base::AppRate::Infrastructure {

std::string AppLinks::StoreAppDetails() {
  return "market://details?id=" + Sdk::Device::SharedDevice().Get()->PackageIdentifier();
}

void AppLinks::Open(const std::string& url) { Sdk::Device::SharedDevice().Get()->OpenURL(url); }

}  // namespace Orvane::Base::AppRate::Infrastructure
