/*
 * Moves a new repository into a ProjectService and registers that one instance, so Init has to run
 * before a view resolves the service.
 */
#include "src/landing/projects/landing_module.h"

#include <memory>

#include "src/frame/container/dependency_manager.h"
#include "src/landing/projects/prefs_project_repository.h"
#include "src/landing/projects/project_service.h"

namespace Tabula::Landing {

void LandingModule::Init() {
  auto repository = std::make_shared<Infrastructure::PrefsProjectRepository>();
  Orvane::Utils::DependencyManager::Register<Services::ProjectService>(
      std::make_shared<Services::ProjectService>(std::move(repository)));
}

}  // namespace Tabula::Landing
