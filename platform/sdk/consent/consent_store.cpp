/*
 * Translates the remembered consent to and from a small JSON file. Having no consent is
 * represented by having no file, so saving None deletes it and a later load finds nothing. Both
 * directions go through the same name table and the same path, which keeps what is written
 * readable.
 */
#include "platform/sdk/consent/consent_store.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string_view>
#include <utility>

#include "platform/engine/system/log.h"
#include "platform/sdk/sdk_environment.h"

namespace Sdk::Consent {
namespace {

// None has no entry because it is stored as a missing file. A new enum value needs a row here, or
// Save writes nothing for it.
constexpr std::array<std::pair<std::string_view, StoredConsent>, 3> Names{{
    {"notRequired", StoredConsent::NotRequired},
    {"accepted", StoredConsent::Accepted},
    {"declined", StoredConsent::Declined},
}};

std::filesystem::path StateFile() {
  const auto dataDir = Environment::DataDir();
  return dataDir.empty() ? std::filesystem::path() : dataDir / "consent" / "state.json";
}

}  // namespace

StoredConsent ConsentStore::Load() {
  const auto file = StateFile();
  std::error_code error;
  if (file.empty() || !std::filesystem::exists(file, error)) return StoredConsent::None;
  // Bad JSON, a missing key and a value that is not a string throw; an unknown name falls out of
  // the loop. Both paths reach the warning below.
  try {
    std::ifstream stream(file);
    const auto state = nlohmann::json::parse(stream);
    const auto consent = state.at("consent").get<std::string>();
    for (const auto& [name, value] : Names)
      if (name == consent) return value;
  } catch (const nlohmann::json::exception&) {
  }
  Engine::Log::Warning("Consent simulation: " + file.string() + " does not hold a consent; starting without one");
  return StoredConsent::None;
}

void ConsentStore::Save(StoredConsent consent) {
  const auto file = StateFile();
  if (file.empty()) return;
  std::error_code error;
  if (consent == StoredConsent::None) {
    std::filesystem::remove(file, error);
    return;
  }
  std::filesystem::create_directories(file.parent_path(), error);
  // Accepted, for example, becomes {"consent":"accepted"}.
  for (const auto& [name, value] : Names)
    if (value == consent) std::ofstream(file) << nlohmann::json{{"consent", name}}.dump() << '\n';
  if (!std::filesystem::exists(file, error)) Engine::Log::Warning("Consent simulation: cannot write " + file.string());
}

}  // namespace Sdk::Consent
