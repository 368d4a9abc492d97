/*
 * Forwards static calls to a single PreferencesStore owned for the whole process. Open builds that
 * store, Close saves and destroys it, and the calls between reach it through a check that throws
 * when there is none. The owning pointer is the only state kept here, and null means closed.
 */
#include "platform/engine/preferences/preferences.h"

#include <memory>
#include <system_error>

#include "platform/engine/system/log.h"

namespace Engine {
namespace {

std::unique_ptr<PreferencesStore>& OpenStore() {
  static std::unique_ptr<PreferencesStore> store;
  return store;
}

PreferencesStore& Store() {
  auto& store = OpenStore();
  if (!store) throw InvalidOperationException("Preferences are not open: call Preferences::Open first");
  return *store;
}

}  // namespace

void Preferences::Open(const std::filesystem::path& dataDir) {
  // Runs first so that an earlier store is saved and its connection gone before a new one opens.
  // If that save throws, the earlier store stays in place.
  Close();
  std::error_code error;
  std::filesystem::create_directories(dataDir, error);
  if (error) {
    throw PreferencesException("Cannot create data folder '" + dataDir.string() + "': " + error.message());
  }
  // The store is constructed before the assignment, so a constructor that throws leaves the
  // pointer null and IsOpen false.
  OpenStore() = std::make_unique<PreferencesStore>(dataDir / FileName);
}

void Preferences::Close() {
  auto& store = OpenStore();
  if (!store) return;
  // Each attempt to store during the run has already said that nothing could be written.
  if (store->IsReadOnly())
    Log::Warning("Preferences are not saved on closing: the store is open read-only");
  else
    store->Save();
  // Not reached when Save throws. That failed save dropped the changes, so a second Close has
  // nothing to write and gets here.
  store.reset();
}

void Preferences::SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
int Preferences::GetInt(std::string_view key, int defaultValue) { return Store().GetInt(key, defaultValue); }
void Preferences::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
float Preferences::GetFloat(std::string_view key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
void Preferences::SetString(std::string_view key, std::string value) { Store().SetString(key, std::move(value)); }
// With from holding "abcdef", replaced 2 and start "X", key becomes "Xcdef". If from is absent or
// a number, key keeps its value.
void Preferences::SetStringWithNewStart(std::string_view key, std::string_view from, std::size_t replaced,
                                        std::string_view start) {
  Store().SetStringWithNewStart(key, from, replaced, start);
}
std::string Preferences::GetString(std::string_view key, std::string defaultValue) {
  return Store().GetString(key, std::move(defaultValue));
}
std::shared_ptr<const std::string> Preferences::GetSharedString(std::string_view key) {
  return Store().GetSharedString(key);
}
bool Preferences::HasKey(std::string_view key) { return Store().HasKey(key); }
// Zero for an absent key; setting a value equal to the one held in memory keeps the revision.
std::uint64_t Preferences::Revision(std::string_view key) { return Store().Revision(key); }
std::size_t Preferences::CountKeysWithPrefix(std::string_view prefix) { return Store().CountKeysWithPrefix(prefix); }
std::optional<std::size_t> Preferences::StringSize(std::string_view key) { return Store().StringSize(key); }
std::string Preferences::ReadStringPart(std::string_view key, std::size_t offset, std::size_t length) {
  return Store().ReadStringPart(key, offset, length);
}
std::uint64_t Preferences::ContentDigest() { return Store().ContentDigest(); }
// Works in whole pages, at least one per call, however small maxBytes is.
bool Preferences::ReclaimSpace(std::size_t maxBytes) { return Store().ReclaimSpace(maxBytes); }
bool Preferences::IsOpen() { return OpenStore() != nullptr; }
bool Preferences::IsReadOnly() { return Store().IsReadOnly(); }
void Preferences::DeleteKey(std::string_view key) { Store().DeleteKey(key); }
void Preferences::DeleteAll() { Store().DeleteAll(); }
// Throws on a read-only store even with nothing changed, hence the test in Close.
void Preferences::Save() { Store().Save(); }
std::vector<PreferenceEntry> Preferences::Entries() { return Store().Entries(); }

}  // namespace Engine
