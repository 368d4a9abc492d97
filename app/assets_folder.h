#pragma once

#include <filesystem>

namespace Tabula::App {

// The assets folder: beside the executable or one level up (an installed copy), else the source
// tree's, fixed at build time.
std::filesystem::path FindAssetsFolder();

}  // namespace Tabula::App
