#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/texture/texture2d.h"
#include "src/landing/projects/prefs_project_repository.h"
#include "src/landing/projects/record/project_data.h"

namespace Tabula::Landing::Services {

// What presenters use of the project store; every operation forwards to the repository. Add, Update and
// Delete raise Infrastructure::ProjectStoreException when the store cannot be written, and then change
// nothing.
class ProjectService {
 public:
  // Throws ArgumentException for a null repository.
  explicit ProjectService(std::shared_ptr<Infrastructure::PrefsProjectRepository> repository);

  // with goes in the same save as the record (see SavedWith).
  std::shared_ptr<Core::ProjectData> Add(std::string projectName, std::shared_ptr<Engine::Texture2D> board,
                                         const std::optional<Infrastructure::SavedWith>& with = std::nullopt);
  void Update(const Core::ProjectData& project, const std::optional<Infrastructure::SavedWith>& with = std::nullopt);
  std::optional<std::string> SavedValue(std::string_view key);
  std::shared_ptr<Core::ProjectData> Get(int index);
  // Get for every index while it is below Count, read afresh before each step.
  std::vector<std::shared_ptr<Core::ProjectData>> GetAll();
  // Deletes the project at the project's ProjectIndex.
  void Delete(const Core::ProjectData& project);
  int Count();

 private:
  std::shared_ptr<Infrastructure::PrefsProjectRepository> repository;
};

}  // namespace Tabula::Landing::Services
