#include "src/landing/projects/prefs_project_repository.h"

#include <optional>
#include <stdexcept>

#include "platform/engine/preferences/preferences.h"
#include "platform/engine/system/exceptions.h"
#include "platform/engine/system/log.h"
#include "platform/engine/system/to_text.h"
#include "src/landing/projects/project_store_exception.h"
#include "src/landing/projects/record/project_data_json.h"
#include "src/landing/projects/record/stored_record_reader.h"

namespace Tabula::Landing::Infrastructure {
namespace {

using Core::ProjectData;
using Core::SharedText;
using Engine::Log;
using Engine::Preferences;
using Engine::ToText;

std::string ProjectKey(int index) { return std::string(PrefsProjectRepository::ProjectKeyPrefix) + ToText(index); }

void CheckIndex(int index, int count) {
  if (index < 0 || index >= count) throw Engine::ArgumentOutOfRangeException("index", ToText(index));
}

void LogRead(const std::string& key) { Log::Info("ProjectRepository.Get -> projKey = '" + key + "'"); }

void LogBroken(const std::string& key, const std::string& reason) {
  Log::Error("ProjectRepository.Get -> broken record '" + key + "': " + reason);
}

std::string RecordText(const ProjectData& project) {
  return ProjectDataJson::Write(project.ProjectIndex(), project.ProjectName(), project.BoardStr(),
                                project.ThumbnailStr());
}

// The start of a record in the writer's own form, up to the end of its index digits.
std::string IndexMember(int index) { return std::string(ProjectDataJson::IndexMember) + ToText(index) + ","; }

// The start of the record under key as the writer begins one: enough for its index and a name of
// ordinary length lies in what the store keeps in memory, and a long name is read from the file.
std::optional<RecordStart> WritersStart(const std::string& key, std::string& start) {
  for (const std::size_t length : {std::size_t{56}, std::size_t{4096}}) {
    start = Preferences::ReadStringPart(key, 0, length);
    if (auto read = StoredRecordReader::ReadStart(start)) return read;
    if (start.size() < length) break;
  }
  return std::nullopt;
}

// Reads an image of the record under key while the key holds the record that was listed: a later
// delete or save may have put another record there.
class ListedRecord {
 public:
  ListedRecord(std::string key, std::uint64_t revision) : key(std::move(key)), revision(revision) {}

  std::optional<SharedText> Board() const {
    const auto text = Still() ? Preferences::GetSharedString(key) : nullptr;
    if (!text) return std::nullopt;
    StoredRecord record = StoredRecordReader::Read(text);
    if (!record.fault.empty()) throw std::runtime_error(record.fault);
    return std::move(record.boardStr);
  }

  // Only the record's end is read, where the thumbnail is, unless the thumbnail is longer than that.
  std::optional<SharedText> Thumbnail() const {
    constexpr std::size_t EndBytes = 64 * 1024;
    if (!Still()) return std::nullopt;
    const std::size_t size = Preferences::StringSize(key).value_or(0);
    const auto readFrom = [&](std::size_t from) -> std::optional<SharedText> {
      auto end = std::make_shared<const std::string>(Preferences::ReadStringPart(key, from, size - from));
      const auto thumbnail = StoredRecordReader::ReadThumbnailAtEnd(*end);
      return thumbnail ? std::optional(SharedText(end, *thumbnail)) : std::nullopt;
    };
    const std::size_t from = size > EndBytes ? size - EndBytes : 0;
    if (auto thumbnail = readFrom(from)) return thumbnail;
    if (from > 0) {
      if (auto thumbnail = readFrom(0)) return thumbnail;
    }
    throw std::runtime_error("the record does not end with a thumbnail in the writer's form");
  }

 private:
  bool Still() const { return Preferences::Revision(key) == revision; }

  std::string key;
  std::uint64_t revision;
};

// The int under the count key (0 when absent); nothing when it holds another type.
std::optional<int> StoredCount() {
  const std::string_view key = PrefsProjectRepository::ProjectCountKey;
  if (!Preferences::HasKey(key)) return 0;
  // The store answers the default for a value of another type, so two defaults tell an int apart.
  const int value = Preferences::GetInt(key, 0);
  if (value != Preferences::GetInt(key, -1)) return std::nullopt;
  return value;
}

// A count agrees with the records when it covers no more than there are, the last one it covers is
// there and the next one is not.
bool AgreesWithRecords(int count) {
  if (count < 0) return false;
  if (static_cast<std::size_t>(count) > Preferences::CountKeysWithPrefix(PrefsProjectRepository::ProjectKeyPrefix))
    return false;
  return (count == 0 || Preferences::HasKey(ProjectKey(count - 1))) && !Preferences::HasKey(ProjectKey(count));
}

// Writes the pending changes of one operation; on failure the store is as it was before it.
void Commit(const char* operation) {
  try {
    Preferences::Save();
  } catch (const Engine::PreferencesException& error) {
    Log::Error(std::string("ProjectRepository.") + operation + " -> not stored: " + error.Message());
    throw ProjectStoreException(error);
  }
}

// Before anything changes, so that a refusal leaves nothing waiting to be saved.
void CheckSavedWith(const std::optional<SavedWith>& with) {
  if (with && with->key.starts_with("projects/"))
    throw Engine::ArgumentException("'" + with->key + "' is a key of the projects' own", "with");
}

// Set just before the save that stores the change it goes with.
void SetSavedWith(const std::optional<SavedWith>& with) {
  if (with) Preferences::SetString(with->key, with->value);
}

}  // namespace

std::optional<std::string> PrefsProjectRepository::SavedValue(std::string_view key) {
  const auto text = Preferences::GetSharedString(key);
  if (!text) return std::nullopt;
  return *text;
}

int PrefsProjectRepository::Count() const { return Logged(CheckedCount()); }

int PrefsProjectRepository::Logged(int count) {
  Log::Info("ProjectRepository.Count -> count = '" + ToText(count) + "'");
  return count;
}

int PrefsProjectRepository::CheckedCount() const {
  const std::optional<int> stored = StoredCount();
  if (stored && AgreesWithRecords(*stored)) return *stored;
  // The work is bounded by the records present, whatever the stored count.
  int consecutive = 0;
  while (Preferences::HasKey(ProjectKey(consecutive))) ++consecutive;
  if (!damagedCountReported) {
    damagedCountReported = true;
    Log::Warning("ProjectRepository.Count -> '" + std::string(ProjectCountKey) +
                 "' does not agree with the stored records; read as " + ToText(consecutive) +
                 ", the consecutive records from index 0");
  }
  return consecutive;
}

std::shared_ptr<ProjectData> PrefsProjectRepository::Add(std::string projectName,
                                                         std::shared_ptr<Engine::Texture2D> board,
                                                         const std::optional<SavedWith>& with) {
  CheckSavedWith(with);
  const int count = Count();
  auto project = std::make_shared<ProjectData>(count, std::move(projectName), std::move(board));
  const std::string key = ProjectKey(count);
  Preferences::SetString(key, RecordText(*project));
  Log::Info("ProjectRepository.Add -> " + key + " = 'projectDataJson'");
  Preferences::SetInt(ProjectCountKey, count + 1);
  Log::Info("ProjectRepository.Add -> " + std::string(ProjectCountKey) + " = " + ToText(count + 1));
  SetSavedWith(with);
  Commit("Add");
  return project;
}

void PrefsProjectRepository::Update(const ProjectData& projectData, const std::optional<SavedWith>& with) {
  CheckSavedWith(with);
  std::string text = RecordText(projectData);
  Write(projectData.ProjectIndex(), Count(),
        [&](const std::string& key) { Preferences::SetString(key, std::move(text)); });
  SetSavedWith(with);
  Commit("Update");
}

std::shared_ptr<ProjectData> PrefsProjectRepository::Get(int index) const {
  CheckIndex(index, Count());
  return List(index);
}

std::vector<std::shared_ptr<ProjectData>> PrefsProjectRepository::GetAll() const {
  const int count = CheckedCount();
  std::vector<std::shared_ptr<ProjectData>> projects;
  projects.reserve(static_cast<std::size_t>(count));
  for (int index = 0; index < Logged(count); ++index) {
    Logged(count);  // the count Get takes before its record
    projects.push_back(List(index));
  }
  return projects;
}

void PrefsProjectRepository::Delete(int index) {
  const int count = Count();
  CheckIndex(index, count);
  for (int indexFrom = index + 1; indexFrom < count; ++indexFrom) OverwriteProject(indexFrom, indexFrom - 1, count);
  Preferences::DeleteKey(ProjectKey(count - 1));
  Preferences::SetInt(ProjectCountKey, count - 1);
  Commit("Delete");
}

std::shared_ptr<ProjectData> PrefsProjectRepository::List(int index) const {
  const std::string key = ProjectKey(index);
  std::string start;
  const std::optional<RecordStart> read = WritersStart(key, start);
  if (!read || read->projectIndex != index) return Fetch(index).project;
  LogRead(key);
  const auto record = std::make_shared<const ListedRecord>(key, Preferences::Revision(key));
  auto project = std::make_shared<ProjectData>(
      index, std::string(read->projectName), [record] { return record->Board(); },
      [record] { return record->Thumbnail(); }, Preferences::Revision(key));
  project->OnImageBroken.Subscribe([key](const std::string& reason) { LogBroken(key, reason); });
  return project;
}

PrefsProjectRepository::StoredProject PrefsProjectRepository::Fetch(int index) const {
  const std::string key = ProjectKey(index);
  LogRead(key);
  StoredRecord record;
  try {
    if (const auto text = Preferences::GetSharedString(key))
      record = StoredRecordReader::Read(text);
    else if (Preferences::HasKey(key))
      record = StoredRecordReader::Read(std::make_shared<const std::string>());  // a value of another type
    else
      record.fault = "the record is missing";
  } catch (const std::exception& error) {
    // Whatever goes wrong with one record, the others still show.
    record = {};
    record.fault = error.what();
  }
  // Taken as it stands, a record numbered for another place would be saved over that other project.
  if (record.fault.empty() && record.projectIndex != index)
    record.fault = "it holds projectIndex " + ToText(record.projectIndex);

  auto project = std::make_shared<ProjectData>(index, std::move(record.projectName), std::move(record.boardStr),
                                               std::move(record.thumbnailStr));
  if (!record.fault.empty()) {
    LogBroken(key, record.fault);
    return {std::move(project), true};
  }
  project->OnImageBroken.Subscribe([key](const std::string& reason) { LogBroken(key, reason); });
  return {std::move(project), false};
}

void PrefsProjectRepository::Write(int index, int count, const std::function<void(const std::string& key)>& store) {
  CheckIndex(index, Logged(count));
  const std::string key = ProjectKey(index);
  store(key);
  Log::Info("ProjectRepository.Update -> " + key + " = 'projectDataJson'");
}

// A record that begins in the writer's form moves as its text: only the index digits change, nothing
// else is read or encoded anew, which for a record in that form throughout is what writing it again
// would give. The log lines are those of reading it and writing it again.
void PrefsProjectRepository::OverwriteProject(int indexFrom, int indexTo, int count) {
  Logged(count);  // the count Get takes before its record
  const std::string from = ProjectKey(indexFrom);
  std::string start;
  const std::optional<RecordStart> begins = WritersStart(from, start);
  const auto moveText = [&] {
    LogRead(from);
    Write(indexTo, count, [&](const std::string& key) {
      Preferences::SetStringWithNewStart(key, from, IndexMember(indexFrom).size(), IndexMember(indexTo));
    });
  };
  if (begins && begins->projectIndex == indexFrom) return moveText();
  StoredProject stored = Fetch(indexFrom);
  if (!stored.damaged) {
    stored.project->ChangeIndex(indexTo);
    std::string text = RecordText(*stored.project);
    Write(indexTo, count, [&](const std::string& key) { Preferences::SetString(key, std::move(text)); });
    return;
  }
  // A damaged record moves as it is: only the user's own save or delete of it may replace it.
  const std::string to = ProjectKey(indexTo);
  if (Preferences::HasKey(from))
    Preferences::SetString(to, Preferences::GetString(from));
  else
    Preferences::DeleteKey(to);
  Log::Info("ProjectRepository.Delete -> broken record '" + from + "' moved unchanged to '" + to + "'");
}

}  // namespace Tabula::Landing::Infrastructure
