#pragma once

#include <string>
#include <vector>

#include "platform/sdk/device/device.h"

namespace Sdk::Device {

// Test double: fixed answers, and the links it was asked to open.
class RecordingDevice final : public IDevice {
 public:
  std::string PackageIdentifier() const override { return packageIdentifier; }
  std::string DeviceUniqueIdentifier() const override { return deviceUniqueIdentifier; }
  void OpenURL(const std::string& url) override { openedUrls.push_back(url); }

  std::string packageIdentifier = "com.example.app";
  std::string deviceUniqueIdentifier = "device-1";
  std::vector<std::string> openedUrls;
};

}  // namespace Sdk::Device
