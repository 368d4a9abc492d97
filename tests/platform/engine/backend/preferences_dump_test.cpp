/*
 * Checks the JSON text that preferences turn into, first from entries held in memory and then from
 * folders on disk. The folder tests clear their directory before use, since a run that stopped
 * early may have left one, and remove it at the end. They also hold the dump to read-only
 * behaviour: an empty folder gains no file and an empty store file keeps its zero length.
 */
#include "platform/engine/backend/preferences_dump.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

namespace Engine::Backend {
namespace {

TEST(PreferencesDumpTest, GivesEachValueItsOwnJsonType) {
  const std::vector<PreferenceEntry> entries{
      {"a/count", 3},
      {"b/ratio", 0.1f},
      {"c/whole", 2.0f},
      {"d/title", std::string("say \"hi\"")},
      {"e/broken", std::numeric_limits<float>::quiet_NaN()},
  };
  // 0.1f widened to double would print as 0.10000000149011612, so the float must be written in its
  // short form. NaN has no JSON number and becomes null.
  EXPECT_EQ(PreferencesJson(entries).dump(),
            R"({"a/count":3,"b/ratio":0.1,"c/whole":2.0,"d/title":"say \"hi\"","e/broken":null})");
}

TEST(PreferencesDumpTest, AFolderWithoutAStoreDumpsEmptyAndStaysEmpty) {
  const auto folder = std::filesystem::path(::testing::TempDir()) / "tabula-dump-empty";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  EXPECT_EQ(DumpPreferences(folder), "{}");
  EXPECT_TRUE(std::filesystem::is_empty(folder));
  std::filesystem::remove_all(folder);
}

TEST(PreferencesDumpTest, ReadsWithoutWritingAndNamesWhatCannotBeRead) {
  const auto folder = std::filesystem::path(::testing::TempDir()) / "tabula-dump-read-only";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder / "data");
  const auto store = folder / "data" / "prefs.sqlite3";
  std::ofstream(store).close();
  EXPECT_EQ(DumpPreferences(folder / "data"), "{}") << "an empty file is an empty store";
  EXPECT_EQ(std::filesystem::file_size(store), 0u) << "and stays as it is";

  std::ofstream(folder / "file") << "not a folder";
  EXPECT_THAT([&] { DumpPreferences(folder / "file"); },
              ::testing::ThrowsMessage<PreferencesException>(
                  ::testing::HasSubstr("'" + (folder / "file").string() + "' is not a folder")));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace Engine::Backend
