#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Sdk::Gallery {

// The value of an environment variable, if it is set.
using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

// The user's pictures folder as the desktop names it: XDG_PICTURES_DIR of user-dirs.dirs in
// $XDG_CONFIG_HOME (an absolute one), else in ~/.config; without that entry ~/Pictures. Empty when
// neither the file nor HOME gives a folder.
std::filesystem::path DesktopPicturesFolder(const EnvironmentLookup& environment);

// The XDG_PICTURES_DIR entry of a user-dirs.dirs text, "$HOME" (or "${HOME}") at its start replaced by
// `home`. Nothing when the entry is missing, is not a quoted absolute or $HOME path, or needs a home
// that is not known.
std::optional<std::filesystem::path> PicturesEntry(std::string_view userDirs, const std::filesystem::path& home);

}  // namespace Sdk::Gallery
