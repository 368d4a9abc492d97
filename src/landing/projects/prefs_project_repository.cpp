#include "src/landing/projects/prefs_project_repository.h"

#include <optional>

#include "platform/engine/preferences/preferences.h"
#include "platform/engine/system/exceptions.h"
#include "platform/engine/system/log.h"
#include "platform/engine/system/to_text.h"
#include "src/landing/projects/project_data_json.h"
#include "src/landing/projects/project_store_exception.h"

namespace Tabula::Landing::Infrastructure {
namespace {

using Core::ProjectData;
using Engine::Log;
using Engine::Preferences;
using Engine::ToText;

std::string ProjectKey(int index) { return std::string(PrefsProjectRepository::ProjectKeyPrefix) + ToText(index); }

void CheckIndex(int index, int count) {
  if (index < 0 || index >= count) throw Engine::ArgumentOutOfRangeException("index", ToText(index));
}

void LogBroken(const std::string& key, const std::string& reason) {
  Log::Error("ProjectRepository.Get -> broken record '" + key + "': " + reason);
}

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

}  // namespace

int PrefsProjectRepository::Count() const {
  const int count = CheckedCount();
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
                                                         std::shared_ptr<Engine::Texture2D> board) {
  const int count = Count();
  auto project = std::make_shared<ProjectData>(count, std::move(projectName), std::move(board));
  const std::string key = ProjectKey(count);
  Preferences::SetString(key, ProjectDataJson::From(*project).ToJson());
  Log::Info("ProjectRepository.Add -> " + key + " = 'projectDataJson'");
  Preferences::SetInt(ProjectCountKey, count + 1);
  Log::Info("ProjectRepository.Add -> " + std::string(ProjectCountKey) + " = " + ToText(count + 1));
  Commit("Add");
  return project;
}

void PrefsProjectRepository::Update(const ProjectData& projectData) {
  Write(projectData);
  Commit("Update");
}

std::shared_ptr<ProjectData> PrefsProjectRepository::Get(int index) const { return Fetch(index).project; }

void PrefsProjectRepository::Delete(int index) {
  const int count = Count();
  CheckIndex(index, count);
  for (int i = index; i < count - 1; ++i) OverwriteProject(i + 1, i);
  Preferences::DeleteKey(ProjectKey(count - 1));
  Preferences::SetInt(ProjectCountKey, count - 1);
  Commit("Delete");
}

PrefsProjectRepository::StoredProject PrefsProjectRepository::Fetch(int index) const {
  CheckIndex(index, Count());
  const std::string key = ProjectKey(index);
  Log::Info("ProjectRepository.Get -> projKey = '" + key + "'");

  ProjectRecordReading reading;
  try {
    if (!Preferences::HasKey(key))
      reading.fault = "the record is missing";
    else
      reading = ProjectDataJson::Read(Preferences::GetString(key));
  } catch (const std::exception& error) {
    // Whatever goes wrong with one record, the others still show.
    reading = {};
    reading.fault = error.what();
  }
  // Taken as it stands, a record numbered for another place would be saved over that other project.
  if (reading.fault.empty() && reading.record.projectIndex != index)
    reading.fault = "it holds projectIndex " + ToText(reading.record.projectIndex);

  reading.record.projectIndex = index;
  auto project = reading.record.Deserialize();
  if (!reading.fault.empty()) {
    LogBroken(key, reading.fault);
    return {std::move(project), true};
  }
  project->OnImageBroken.Subscribe([key](const std::string& reason) { LogBroken(key, reason); });
  return {std::move(project), false};
}

void PrefsProjectRepository::Write(const ProjectData& projectData) {
  const int index = projectData.ProjectIndex();
  CheckIndex(index, Count());
  const std::string key = ProjectKey(index);
  Preferences::SetString(key, ProjectDataJson::From(projectData).ToJson());
  Log::Info("ProjectRepository.Update -> " + key + " = 'projectDataJson'");
}

void PrefsProjectRepository::OverwriteProject(int indexFrom, int indexTo) {
  StoredProject stored = Fetch(indexFrom);
  if (!stored.damaged) {
    stored.project->ChangeIndex(indexTo);
    Write(*stored.project);
    return;
  }
  // A damaged record moves as it is: only the user's own save or delete of it may replace it.
  const std::string from = ProjectKey(indexFrom);
  const std::string to = ProjectKey(indexTo);
  if (Preferences::HasKey(from))
    Preferences::SetString(to, Preferences::GetString(from));
  else
    Preferences::DeleteKey(to);
  Log::Info("ProjectRepository.Delete -> broken record '" + from + "' moved unchanged to '" + to + "'");
}

}  // namespace Tabula::Landing::Infrastructure
