// Any text as a settings file, read by the simulated SDKs that read their settings when built:
// they start, or refuse the file with SettingsException.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/sdk/ads/simulated_mobile_ads.h"
#include "platform/sdk/app_platform/simulated_app_platform.h"
#include "platform/sdk/consent/simulated_consent.h"
#include "platform/sdk/device/simulated_device.h"
#include "platform/sdk/sdk_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::function<void(const Sdk::Settings&)> readers[] = {
      [](const Sdk::Settings& settings) { Sdk::Ads::SimulatedMobileAds{settings}; },
      [](const Sdk::Settings& settings) { Sdk::AppPlatform::SimulatedAppPlatform{settings}; },
      [](const Sdk::Settings& settings) { Sdk::Consent::SimulatedConsent{settings}; },
      [](const Sdk::Settings& settings) { Sdk::Device::SimulatedDevice{settings}; },
  };
  std::optional<Sdk::Settings> settings;
  try {
    settings.emplace(Sdk::Settings::Parse("fuzzed.json", text));
  } catch (const Sdk::SettingsException&) {
    return 0;
  }
  for (const auto& read : readers) {
    try {
      read(*settings);
    } catch (const Sdk::SettingsException&) {
    }
  }
  return 0;
}
