/*
 * Checks how the desktop's pictures folder is found. PicturesEntry reads the folder out of the
 * text of a user-dirs.dirs file, given a home folder; DesktopPicturesFolder decides from
 * environment variables which such file to read and what to use when there is none. The variables
 * come through a lookup function, so the tests supply them from a map and leave the process
 * environment alone.
 */
#include "platform/sdk/gallery/desktop_pictures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "tests/support/scratch_dir.h"

namespace Sdk::Gallery {
namespace {

TEST(DesktopPicturesTest, ReadsThePicturesEntryOfUserDirs) {
  // The last matching line wins, so a then b gives /home/ann/b. HOME is expanded as a whole name,
  // which is why $HOMEWORK is refused, and the value must be quoted and end up absolute.
  const struct {
    std::string text;
    std::optional<std::filesystem::path> expected;
  } cases[] = {
      {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
       "/home/ann/Bilder"},
      {"XDG_PICTURES_DIR=\"${HOME}/My Pictures\"", "/home/ann/My Pictures"},
      {"XDG_PICTURES_DIR=\"/srv/photos\"\r\n", "/srv/photos"},
      {"  XDG_PICTURES_DIR = \"$HOME/a\"\nXDG_PICTURES_DIR=\"$HOME/b\"", "/home/ann/b"},
      {"XDG_PICTURES_DIR=\"$HOME\"", "/home/ann"},
      {"XDG_PICTURES_DIR=\"$HOMEWORK/x\"", std::nullopt},
      {"XDG_PICTURES_DIR=\"relative/x\"", std::nullopt},
      {"XDG_PICTURES_DIR=$HOME/unquoted", std::nullopt},
      {"XDG_PICTURES_DIRS=\"$HOME/x\"", std::nullopt},
      {"# XDG_PICTURES_DIR=\"$HOME/x\"", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(PicturesEntry(c.text, "/home/ann"), c.expected);
  }
  EXPECT_EQ(PicturesEntry("XDG_PICTURES_DIR=\"$HOME/x\"", ""), std::nullopt) << "no home to expand";
}

TEST(DesktopPicturesTest, ChoosesTheFolderFromTheEnvironment) {
  // The two files name different folders, so the result shows which one was read: Fotos for the
  // one under home, /srv/shared for the one under config. The bare home has no file and leads to
  // its Pictures folder.
  const ScratchDir home;
  const ScratchDir config;
  std::filesystem::create_directories(home / ".config");
  std::ofstream(home / ".config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n";
  std::ofstream(config / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"/srv/shared\"\n";
  const ScratchDir bareHome;
  using Variables = std::map<std::string, std::string>;
  const struct {
    const char* what;
    Variables variables;
    std::filesystem::path expected;
  } cases[] = {
      {"~/.config", {{"HOME", home.Path().string()}}, home / "Fotos"},
      {"XDG_CONFIG_HOME", {{"HOME", home.Path().string()}, {"XDG_CONFIG_HOME", config.Path().string()}},
       "/srv/shared"},
      {"a relative XDG_CONFIG_HOME is ignored", {{"HOME", home.Path().string()}, {"XDG_CONFIG_HOME", "rel"}},
       home / "Fotos"},
      {"no user-dirs.dirs", {{"HOME", bareHome.Path().string()}}, bareHome / "Pictures"},
      {"no HOME, XDG_CONFIG_HOME", {{"XDG_CONFIG_HOME", config.Path().string()}}, "/srv/shared"},
      {"nothing", {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A variable absent from the map is reported as nullopt, not as an empty string.
    const auto lookup = [&c](const char* name) -> std::optional<std::string> {
      const auto found = c.variables.find(name);
      return found == c.variables.end() ? std::nullopt : std::optional(found->second);
    };
    EXPECT_EQ(DesktopPicturesFolder(lookup), c.expected);
  }
}

}  // namespace
}  // namespace Sdk::Gallery
