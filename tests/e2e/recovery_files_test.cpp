// What stands in the data folder where Tabula keeps its own files is never followed, opened or read: a
// FIFO, a device, a link to a file or a folder elsewhere or to nothing, a folder where a file goes (or a
// file where a folder goes). The run sets it aside with one warning, and goes on as if it were not there.
#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "tests/e2e/headless_app.h"
#include "tests/support/odd_entries.h"

namespace Tabula::EndToEnd {
namespace {

using Orvane::Testing::Oddities;
using Orvane::Testing::Oddity;
using Orvane::Testing::Outside;

TEST(RecoveryFilesTest, WhatStandsInPlaceOfAFileOfTheDataFolderIsSetAsideAndTheRunGoesOn) {
  struct Place {
    const char* name;
    std::filesystem::path inData;
    bool folder;
  };
  const Place places[] = {
      {"the lock file", "tabula.lock", false},
      {"the recovery folder", "recovery", true},
      {"the kept board", "recovery/board.png", false},
      {"its note", "recovery/board.json", false},
      {"the staged board", "recovery/board.png.tmp", false},
      {"the staged note", "recovery/board.json.tmp", false},
  };
  for (const Place& place : places) {
    for (const auto& row : Oddities()) {
      SCOPED_TRACE(std::string(row.what) + " as " + place.name);
      HeadlessApp app;
      const Outside outside(app.out().parent_path() / "outside");
      const auto path = app.data() / place.inData;
      std::filesystem::create_directories(path.parent_path());
      std::string described = row.described;
      std::string why;
      if (place.folder && row.oddity == Oddity::Folder) {
        WriteFile(path, "a file");  // a folder belongs there, a file does not
        described = "a file";
      } else if (!outside.Make(row.oddity, path, why)) {
        std::cerr << "skipped " << row.what << ": " << why << '\n';
        continue;
      }

      // A stroke is kept, which writes every one of the recovery's files, and the end stores it.
      auto run = app.StartUntil("screenshot started.png\nclick newProjectButton\nwait 0.5\n" + LineAt(700) +
                                    "frames 2\n",
                                "started.png");
      const ProcessResult result = run->Wait();

      EXPECT_EQ(result.exitCode, 0) << result.err;
      EXPECT_TRUE(outside.Untouched());
      EXPECT_EQ(app.Preferences().value("projects/count", 0), 1);
      const std::string log = app.Log();
      EXPECT_EQ(Occurrences(log, "Warning\t"), 1) << log;
      EXPECT_TRUE(log.find(path.string() + " is " + described) != std::string::npos ||
                  log.find(path.string() + "' is " + described) != std::string::npos)
          << log;
      EXPECT_TRUE(Orvane::Testing::Stands(path.string() + ".damaged-1")) << "set aside, not removed";
      EXPECT_EQ(log.find("Error\t"), std::string::npos) << log;
    }
  }
}

}  // namespace
}  // namespace Tabula::EndToEnd
