#pragma once

#include <string>

#include "platform/sdk/device/device.h"
#include "platform/sdk/sdk_settings.h"

namespace Sdk::Device {

// The desktop stand-in, set up from the settings file "device":
//   {"packageIdentifier": "com.example.app", "deviceUniqueIdentifier": "..."}
// The package identifier is the given one unless the settings name another; the shared device is
// given the application's (Environment::Identity). A link is written to the log as
// "Device: OpenURL <url>" and handed to the shared link opener, which opens nothing unless the
// application put the desktop's own opener in place.
class SimulatedDevice final : public IDevice {
 public:
  static constexpr const char* SettingsName = "device";

  explicit SimulatedDevice(const Settings& settings, std::string packageIdentifier = {});

  std::string PackageIdentifier() const override { return packageIdentifier_; }
  std::string DeviceUniqueIdentifier() const override { return deviceUniqueIdentifier_; }
  void OpenURL(const std::string& url) override;

 private:
  std::string packageIdentifier_;
  std::string deviceUniqueIdentifier_;
};

}  // namespace Sdk::Device
