#include <gtest/gtest.h>

#include <filesystem>

#include "platform/sdk/app_platform/simulated_app_platform.h"
#include "platform/sdk/device/simulated_device.h"
#include "platform/sdk/sdk_environment.h"

namespace Sdk {
namespace {

// The settings shipped in assets/sdk are read as the application reads them, so a mistake in them
// shows here rather than at the start of a run.
TEST(ShippedSdkSettingsTest, EverySimulationAcceptsItsShippedSettings) {
  Environment::Configure({}, std::filesystem::path(__FILE__).parent_path() / "../../../assets/sdk");
  EXPECT_NO_THROW(AppPlatform::SimulatedAppPlatform{Environment::LoadSettings(AppPlatform::SimulatedAppPlatform::SettingsName)});
  const Device::SimulatedDevice device(Environment::LoadSettings(Device::SimulatedDevice::SettingsName));
  EXPECT_EQ(device.PackageIdentifier(), "com.orvane.tabula");
  Environment::Reset();
}

}  // namespace
}  // namespace Sdk
