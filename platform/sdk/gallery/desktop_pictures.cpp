/*
 * Finds the user's pictures folder from the environment and the desktop's user-dirs.dirs file. The
 * lookup picks one config folder, reads the file there and has its text parsed line by line, and
 * falls back to Pictures under the home folder when no usable entry turns up.
 */
#include "platform/sdk/gallery/desktop_pictures.h"

#include <fstream>
#include <sstream>

namespace Sdk::Gallery {
namespace {

constexpr std::string_view Key = "XDG_PICTURES_DIR";

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

std::optional<std::filesystem::path> Expand(std::string_view value, const std::filesystem::path& home) {
  for (const std::string_view variable : {"$HOME", "${HOME}"}) {
    if (!value.starts_with(variable)) continue;
    const std::string_view rest = value.substr(variable.size());
    // The variable name must end here: "$HOMEWORK/x" leaves "WORK/x" and is rejected.
    if (home.empty() || !(rest.empty() || rest.front() == '/')) return std::nullopt;
    // The slash is cut off because appending an absolute path would replace home. "$HOME/Photos"
    // gives home / "Photos", and "$HOME/" gives home itself.
    return rest.size() <= 1 ? home : home / rest.substr(1);
  }
  if (value.starts_with('/')) return std::filesystem::path(value);
  return std::nullopt;
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

std::optional<std::filesystem::path> PicturesEntry(std::string_view userDirs, const std::filesystem::path& home) {
  std::optional<std::filesystem::path> found;
  std::size_t start = 0;
  while (start < userDirs.size()) {
    // A last line without a newline ends at the text's size, and the next start then lies past it
    // and ends the loop.
    const std::size_t end = std::min(userDirs.find('\n', start), userDirs.size());
    std::string_view line = Trim(userDirs.substr(start, end - start));
    start = end + 1;
    if (!line.starts_with(Key)) continue;
    line = Trim(line.substr(Key.size()));
    // Also drops longer names that merely begin with the key.
    if (!line.starts_with('=')) continue;
    line = Trim(line.substr(1));
    // The length check rejects a lone quote, which is both first and last character and would make
    // size() - 2 wrap around.
    if (line.size() < 2 || line.front() != '"' || line.back() != '"') continue;
    // As when the shell reads the file, a later entry wins.
    if (auto folder = Expand(line.substr(1, line.size() - 2), home)) found = std::move(folder);
  }
  return found;
}

std::filesystem::path DesktopPicturesFolder(const EnvironmentLookup& environment) {
  const auto homeValue = environment("HOME");
  const std::filesystem::path home = homeValue ? std::filesystem::path(*homeValue) : std::filesystem::path();
  std::filesystem::path config;
  // A relative XDG_CONFIG_HOME is ignored in favour of ~/.config. An absolute one is final:
  // ~/.config is not tried if the file is missing there.
  if (const auto xdg = environment("XDG_CONFIG_HOME"); xdg && std::filesystem::path(*xdg).is_absolute())
    config = *xdg;
  else if (!home.empty())
    config = home / ".config";
  if (!config.empty())
    if (const auto text = ReadFile(config / "user-dirs.dirs"))
      if (auto folder = PicturesEntry(*text, home)) return *folder;
  return home.empty() ? std::filesystem::path() : home / "Pictures";
}

}  // namespace Sdk::Gallery
