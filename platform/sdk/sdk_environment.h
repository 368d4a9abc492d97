#pragma once

#include <filesystem>
#include <string_view>

#include "platform/sdk/sdk_settings.h"

namespace Sdk {

// Where the simulated SDKs keep their files (<data dir>/analytics/...) and read their settings
// (<sdk dir>/<name>.json). The application configures it once at start, before any SDK is used.
// Until then nothing is written and every setting takes its default. Safe from any thread.
class Environment {
 public:
  Environment() = delete;

  static void Configure(std::filesystem::path dataDir, std::filesystem::path sdkDir);
  // Back to the unconfigured state.
  static void Reset();

  // Empty while unconfigured.
  static std::filesystem::path DataDir();
  static std::filesystem::path SdkDir();

  // The settings of one SDK from <sdk dir>/<name>.json; empty (all defaults) when the file or the
  // folder is absent. A file that cannot be read or parsed, or whose top level is not an object,
  // throws SettingsException naming the file.
  static Settings LoadSettings(std::string_view name);
};

}  // namespace Sdk
