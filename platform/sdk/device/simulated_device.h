#pragma once

#include <string>

#include "platform/sdk/device/device.h"
#include "platform/sdk/sdk_settings.h"

namespace Sdk::Device {

// The desktop stand-in, set up from the settings file "device":
//   {"packageIdentifier": "com.orvane.tabula", "deviceUniqueIdentifier": "..."}
// A link is not opened on the desktop (a headless run must not start a mail program); it is
// written to the log as "Device: OpenURL <url>".
class SimulatedDevice final : public IDevice {
 public:
  static constexpr const char* SettingsName = "device";

  explicit SimulatedDevice(const Settings& settings);

  std::string PackageIdentifier() const override { return packageIdentifier_; }
  std::string DeviceUniqueIdentifier() const override { return deviceUniqueIdentifier_; }
  void OpenURL(const std::string& url) override;

 private:
  std::string packageIdentifier_;
  std::string deviceUniqueIdentifier_;
};

}  // namespace Sdk::Device
