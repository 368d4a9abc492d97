/*
 * Looks for the assets relative to the running program, so that the current folder plays no part.
 */
#include "app/assets_folder.h"

#include <array>
#include <system_error>

namespace Tabula::App {

std::filesystem::path FindAssetsFolder() {
  std::error_code error;
  const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    const auto folder = executable.parent_path();
    // For /opt/tabula/bin/tabula this tries /opt/tabula/bin/assets, /opt/tabula/assets, then
    // /opt/tabula/share/tabula/assets.
    for (const auto& candidate : std::array{folder / "assets", folder.parent_path() / "assets",
                                            folder.parent_path() / "share" / "tabula" / "assets"})
      if (std::filesystem::is_directory(candidate, error)) return candidate;
  }
  return TABULA_ASSETS_DIR;
}

}  // namespace Tabula::App
