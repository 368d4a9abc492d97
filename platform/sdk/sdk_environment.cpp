/*
 * Keeps two folders and an identity in one process-wide record, guarded by a mutex. Configure
 * replaces the three together, and the getters hand out copies, so a caller never holds a
 * reference into the record. LoadSettings builds on SdkDir to turn a name into a JSON file and
 * passes its text to Settings::Parse.
 */
#include "platform/sdk/sdk_environment.h"

#include <fstream>
#include <mutex>
#include <sstream>
#include <utility>

namespace Sdk {
namespace {

struct Folders {
  std::mutex mutex;
  std::filesystem::path dataDir;
  std::filesystem::path sdkDir;
  AppIdentity identity;
};

// A function-local static is built on first use, so even a call made during another file's static
// initialisation finds it ready.
Folders& Current() {
  static Folders folders;
  return folders;
}

}  // namespace

void Environment::Configure(std::filesystem::path dataDir, std::filesystem::path sdkDir, AppIdentity identity) {
  auto& folders = Current();
  const std::lock_guard lock(folders.mutex);
  folders.dataDir = std::move(dataDir);
  folders.sdkDir = std::move(sdkDir);
  folders.identity = std::move(identity);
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

AppIdentity Environment::Identity() {
  auto& folders = Current();
  const std::lock_guard lock(folders.mutex);
  return folders.identity;
}

Settings Environment::LoadSettings(std::string_view name) {
  // SdkDir returns a copy and lets go of the lock, so the file is read without holding it.
  const std::filesystem::path sdkDir = SdkDir();
  const std::string fileName = std::string(name) + ".json";
  // The null value makes each read take its default.
  if (sdkDir.empty()) return Settings(fileName, nullptr);
  const std::filesystem::path file = sdkDir / fileName;
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return Settings(file.string(), nullptr);
  std::ifstream stream(file, std::ios::binary);
  if (!stream) throw SettingsException(file.string() + ": cannot be read");
  std::ostringstream text;
  text << stream.rdbuf();
  return Settings::Parse(file.string(), text.str());
}

}  // namespace Sdk
