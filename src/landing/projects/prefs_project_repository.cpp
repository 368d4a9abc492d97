#include "src/landing/projects/prefs_project_repository.h"

#include "platform/engine/preferences/preferences.h"
#include "platform/engine/system/exceptions.h"
#include "platform/engine/system/log.h"
#include "platform/engine/system/to_text.h"
#include "src/landing/projects/project_data_json.h"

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

}  // namespace

int PrefsProjectRepository::Count() const {
  const int count = Preferences::GetInt(ProjectCountKey, 0);
  Log::Info("ProjectRepository.Count -> count = '" + ToText(count) + "'");
  return count;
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
  Preferences::Save();
  return project;
}

void PrefsProjectRepository::Update(const ProjectData& projectData) {
  Write(projectData);
  Preferences::Save();
}

std::shared_ptr<ProjectData> PrefsProjectRepository::Get(int index) const { return Fetch(index).project; }

void PrefsProjectRepository::Delete(int index) {
  const int count = Count();
  CheckIndex(index, count);
  for (int i = index; i < count - 1; ++i) OverwriteProject(i + 1, i);
  Preferences::DeleteKey(ProjectKey(count - 1));
  Preferences::SetInt(ProjectCountKey, count - 1);
  Preferences::Save();
}

PrefsProjectRepository::StoredProject PrefsProjectRepository::Fetch(int index) const {
  CheckIndex(index, Count());
  const std::string key = ProjectKey(index);
  Log::Info("ProjectRepository.Get -> projKey = '" + key + "'");

  ProjectRecordReading reading;
  if (!Preferences::HasKey(key))
    reading.fault = "the record is missing";
  else
    reading = ProjectDataJson::Read(Preferences::GetString(key));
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
