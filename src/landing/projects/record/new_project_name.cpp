/*
 * Cuts a fresh GUID's text to five characters, so names can repeat.
 */
#include "src/landing/projects/record/new_project_name.h"

#include "platform/engine/system/guid.h"

namespace Tabula::Landing::Core {

std::string NewProjectName() { return Engine::Guid::NewGuid().ToString().substr(0, 5); }

}  // namespace Tabula::Landing::Core
