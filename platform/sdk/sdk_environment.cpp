#include "platform/sdk/sdk_environment.h"

#include <fstream>
#include <mutex>
#include <sstream>
#include <utility>

#include "platform/engine/json/json_document.h"

namespace Sdk {
namespace {

struct Folders {
  std::mutex mutex;
  std::filesystem::path dataDir;
  std::filesystem::path sdkDir;
};

Folders& Current() {
  static Folders folders;
  return folders;
}

}  // namespace

void Environment::Configure(std::filesystem::path dataDir, std::filesystem::path sdkDir) {
  auto& folders = Current();
  const std::lock_guard lock(folders.mutex);
  folders.dataDir = std::move(dataDir);
  folders.sdkDir = std::move(sdkDir);
}

void Environment::Reset() { Configure({}, {}); }

std::filesystem::path Environment::DataDir() {
  auto& folders = Current();
  const std::lock_guard lock(folders.mutex);
  return folders.dataDir;
}

std::filesystem::path Environment::SdkDir() {
  auto& folders = Current();
  const std::lock_guard lock(folders.mutex);
  return folders.sdkDir;
}

Settings Environment::LoadSettings(std::string_view name) {
  const std::filesystem::path sdkDir = SdkDir();
  const std::string fileName = std::string(name) + ".json";
  if (sdkDir.empty()) return Settings(fileName, nullptr);
  const std::filesystem::path file = sdkDir / fileName;
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return Settings(file.string(), nullptr);
  std::ifstream stream(file, std::ios::binary);
  if (!stream) throw SettingsException(file.string() + ": cannot be read");
  std::ostringstream text;
  text << stream.rdbuf();
  nlohmann::json values;
  try {
    values = Engine::Json::ParseDocument(text.str());
  } catch (const Engine::Json::DocumentException& error) {
    throw SettingsException(file.string() + ": " + error.Message());
  }
  if (!values.is_object()) throw SettingsException(file.string() + ": the settings must be an object");
  return Settings(file.string(), std::move(values));
}

}  // namespace Sdk
