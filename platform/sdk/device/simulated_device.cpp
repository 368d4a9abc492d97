/*
 * Supplies the shared device and link opener and carries out the simulated device's work.
 * Identifiers are fixed at construction from the settings, with the application's identity as the
 * fallback for the package. Opening a link logs it and passes it to the shared opener.
 */
#include "platform/sdk/device/simulated_device.h"

#include <memory>
#include <utility>

#include "platform/engine/system/log.h"
#include "platform/sdk/device/link_opener.h"
#include "platform/sdk/sdk_environment.h"

namespace Sdk::Device {

SharedInstance<IDevice>& SharedDevice() {
  static SharedInstance<IDevice> device(
      [] {
        return std::make_shared<SimulatedDevice>(Environment::LoadSettings(SimulatedDevice::SettingsName),
                                                 Environment::Identity().packageIdentifier);
      });
  return device;
}

// The package identifier passed in serves as the default, so a value in the settings wins over it.
SimulatedDevice::SimulatedDevice(const Settings& settings, std::string packageIdentifier)
    : packageIdentifier_(settings.Get("packageIdentifier", std::move(packageIdentifier))),
      deviceUniqueIdentifier_(settings.Get("deviceUniqueIdentifier", "3f2c9a7e-5b1d-4e8a-9c0f-7d6b2a1e4c85")) {
  settings.CheckKeys({"packageIdentifier", "deviceUniqueIdentifier"});
}

SharedInstance<ILinkOpener>& SharedLinkOpener() {
  static SharedInstance<ILinkOpener> opener([] { return std::make_shared<NoLinkOpener>(); });
  return opener;
}

void SimulatedDevice::OpenURL(const std::string& url) {
  Engine::Log::Info("Device: OpenURL " + url);
  // The opener is fetched for each link, not kept, so the device need not be rebuilt when another
  // is put in place.
  SharedLinkOpener().Get()->Open(url);
}

}  // namespace Sdk::Device
