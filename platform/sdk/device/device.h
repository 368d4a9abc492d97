#pragma once

#include <string>

#include "platform/sdk/shared_instance.h"

// What the phone tells about itself and the system's link opener.
namespace Sdk::Device {

class IDevice {
 public:
  virtual ~IDevice() = default;
  // The application's package identifier ("com.example.app").
  virtual std::string PackageIdentifier() const = 0;
  // A stable identifier of this device.
  virtual std::string DeviceUniqueIdentifier() const = 0;
  // Hands a link ("mailto:...", "market://...", "https://...") to the system.
  virtual void OpenURL(const std::string& url) = 0;
};

// The simulation unless a test put a double in its place.
SharedInstance<IDevice>& SharedDevice();

}  // namespace Sdk::Device
