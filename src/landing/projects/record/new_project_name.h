#pragma once

#include <string>

namespace Tabula::Landing::Core {

// The name of a drawing stored for the first time: the first 5 characters of a new GUID's text,
// five lowercase hexadecimal digits such as 3f9a1.
std::string NewProjectName();

}  // namespace Tabula::Landing::Core
