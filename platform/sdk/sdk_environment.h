#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/sdk/sdk_settings.h"

namespace Sdk {

// Who the application is on a phone, which a phone learns from the application's package. Empty
// parts are unknown.
struct AppIdentity {
  // The package identifier the device reports, unless the device's settings name another.
  std::string packageIdentifier;
  // The Java class whose static field "currentActivity" is the activity that runs the application.
  std::string activityClass;
};

// Where the simulated SDKs keep their files (<data dir>/analytics/...) and read their settings
// (<sdk dir>/<name>.json), and the application they stand in for. The application configures it
// once at start, before any SDK is used. Until then nothing is written, every setting takes its
// default and the identity is empty. Safe from any thread.
class Environment {
 public:
  Environment() = delete;

  static void Configure(std::filesystem::path dataDir, std::filesystem::path sdkDir, AppIdentity identity = {});
  // Back to the unconfigured state.
  static void Reset();

  // Empty while unconfigured.
  static std::filesystem::path DataDir();
  static std::filesystem::path SdkDir();
  static AppIdentity Identity();

  // The settings of one SDK from <sdk dir>/<name>.json; empty (all defaults) when the file or the
  // folder is absent. A file that cannot be read or parsed, or whose top level is not an object,
  // throws SettingsException naming the file.
  static Settings LoadSettings(std::string_view name);
};

}  // namespace Sdk
