/*
 * Hands project operations straight on to the repository it shares ownership of, keeping no list
 * or cache between calls, so results and exceptions reach the caller unchanged.
 */
#include "src/landing/projects/project_service.h"

#include "platform/engine/system/exceptions.h"

namespace Tabula::Landing::Services {

ProjectService::ProjectService(std::shared_ptr<Infrastructure::PrefsProjectRepository> repository)
    : repository(std::move(repository)) {
  // The this-> matters: the parameter of the same name hides the member and is null once moved
  // from, so testing it would refuse every repository.
  if (!this->repository) throw Engine::ArgumentException("ProjectService needs a repository", "repository");
}

std::shared_ptr<Core::ProjectData> ProjectService::Add(std::string projectName,
                                                       std::shared_ptr<Engine::Texture2D> board,
                                                       const std::optional<Infrastructure::SavedWith>& with) {
  return repository->Add(std::move(projectName), std::move(board), with);
}

void ProjectService::Update(const Core::ProjectData& project, const std::optional<Infrastructure::SavedWith>& with) {
  repository->Update(project, with);
}

std::optional<std::string> ProjectService::SavedValue(std::string_view key) {
  // A static call, so the answer does not depend on the repository held here.
  return Infrastructure::PrefsProjectRepository::SavedValue(key);
}

std::shared_ptr<Core::ProjectData> ProjectService::Get(int index) { return repository->Get(index); }

std::vector<std::shared_ptr<Core::ProjectData>> ProjectService::GetAll() { return repository->GetAll(); }

// Only the index goes on: after ChangeIndex(3), index 3 is what gets deleted, whatever name the
// project carries.
void ProjectService::Delete(const Core::ProjectData& project) { repository->Delete(project.ProjectIndex()); }

int ProjectService::Count() { return repository->Count(); }

}  // namespace Tabula::Landing::Services
