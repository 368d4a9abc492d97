// The application on a data folder that another instance uses, that is damaged or that cannot be written.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/engine/preferences/preferences_store.h"
#include "tests/e2e/headless_app.h"

namespace Tabula::EndToEnd {
namespace {

using namespace std::chrono_literals;

std::string ProjectKey(int index) { return "projects/project_" + std::to_string(index); }

// Changes the store behind the application's back, as another program or a damaged disk would.
template <typename Change>
void Tamper(const HeadlessApp& app, Change change) {
  Engine::PreferencesStore store(app.data() / "prefs.sqlite3");
  change(store);
  store.Save();
}

TEST(OneFolderTest, ASecondApplicationOnTheSameDataFolderExitsNamingIt) {
  HeadlessApp app;
  const TempFolder first;
  WriteFile(first / "script.txt", "frames 100000000\n");
  RunningTabula running({"--headless", "--script", (first / "script.txt").string(), "--data-dir", app.data().string(),
                         "--out", first.Path().string(), "--size", "54x120"});
  // Its log shows the landing screen once it holds the folder.
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  while (ReadFile(first / "log.txt").find("> Navigator:") == std::string::npos) {
    ASSERT_FALSE(running.HasEnded()) << ReadFile(first / "log.txt");
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the first run never started";
    std::this_thread::sleep_for(20ms);
  }

  const auto second = app.Run("frames 1\n");
  EXPECT_EQ(second.exitCode, 1);
  EXPECT_NE(second.err.find("'" + app.data().string() + "'"), std::string::npos) << second.err;
  EXPECT_NE(second.err.find("Another Tabula"), std::string::npos) << second.err;

  const auto dump = RunTabula({"--data-dir", app.data().string(), "--dump-prefs"});
  EXPECT_EQ(dump.exitCode, 0) << "the dump needs no lock: " << dump.err;
}

TEST(OneFolderTest, TheFolderIsFreeAgainOnceTheFirstHasEnded) {
  HeadlessApp app;
  app.MustRun("frames 1\n");
  app.MustRun("frames 1\n");
}

TEST(DumpPrefsTest, AFolderOrStoreThatCannotBeReadExitsOneNamingIt) {
  struct Case {
    const char* what;
    std::function<std::filesystem::path(const std::filesystem::path& folder)> prepare;
  };
  const Case cases[] = {
      {"a data folder that is a file",
       [](const std::filesystem::path& folder) {
         WriteFile(folder / "data", "a file");
         return folder / "data";
       }},
      {"a store that is not a database",
       [](const std::filesystem::path& folder) {
         std::filesystem::create_directories(folder / "data");
         WriteFile(folder / "data" / "prefs.sqlite3", std::string(4096, 'z'));
         return folder / "data" / "prefs.sqlite3";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TempFolder folder;
    const auto named = c.prepare(folder.Path());
    const auto result = RunTabula({"--data-dir", (folder / "data").string(), "--dump-prefs"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("'" + named.string() + "'"), std::string::npos) << result.err;
  }
}

// Three drawings, then a count that is not a number and a record that no parser can take.
TEST(DamagedStoreTest, TheReadableDrawingsShowAndTheNextOneIsAddedAfterThem) {
  HeadlessApp app;
  app.MustRun(DrawingWithLineAt(600) + DrawingWithLineAt(700) + DrawingWithLineAt(800));
  std::string kept[3];
  Tamper(app, [&](Engine::PreferencesStore& store) {
    store.SetString("projects/count", "abc");
    store.SetString(ProjectKey(1), R"({"projectIndex":1,"projectName":"big","boardStr":1e400})");
    for (int i = 0; i < 3; ++i) kept[i] = store.GetString(ProjectKey(i));
  });

  app.MustRun("click itemContainer/#2/openButton\nwait 0.5\nclick backButton\nwait 0.5\n" + DrawingWithLineAt(500));
  EXPECT_EQ(Occurrences(app.Log(), "'projects/count'"), 1) << app.Log();
  const auto stored = app.Preferences();
  EXPECT_EQ(stored.value("projects/count", 0), 4);
  EXPECT_EQ(stored.value(ProjectKey(1), ""), kept[1]) << "the broken record is kept as it is";
  EXPECT_EQ(stored.value(ProjectKey(0), ""), kept[0]);
  EXPECT_TRUE(stored.contains(ProjectKey(3)));
}

TEST(DamagedStoreTest, ABoardThatDoesNotDecodeOpensWithAWordAndIsKeptByteForByte) {
  HeadlessApp app;
  app.MustRun(DrawingWithLineAt(600));
  std::string record;
  Tamper(app, [&](Engine::PreferencesStore& store) {
    auto json = nlohmann::json::parse(store.GetString(ProjectKey(0)));
    json["boardStr"] = "bm90IGEgcG5n";
    record = json.dump();
    store.SetString(ProjectKey(0), record);
  });

  app.MustRun("click itemContainer/#0/openButton\nwait 0.5\nscreenshot opened.png\nclick okButton\nwait 0.2\n"
              "click backButton\nwait 0.5\nclick itemContainer/#0/openButton\nwait 0.5\nclick okButton\n");
  EXPECT_EQ(app.Preferences().value(ProjectKey(0), ""), record);
  EXPECT_EQ(app.Preferences().value("projects/count", 0), 1);
}

// A small file system of its own, mounted over a folder; absent where mounting is not allowed.
class SmallDisk {
 public:
  explicit SmallDisk(const std::filesystem::path& at) : at(at) {
    std::filesystem::create_directories(at);
    mounted = ::mount("tabula-test", at.c_str(), "tmpfs", 0, "size=2m") == 0;
  }
  ~SmallDisk() {
    if (mounted) ::umount2(at.c_str(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool Mounted() const { return mounted; }
  // Writes into a file until the file system has no room left.
  void Fill() const {
    std::ofstream filler(at / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
    }
  }

 private:
  std::filesystem::path at;
  bool mounted = false;
};

// Filled up while the store can still open for writing (its index file is already there), or
// filled up before it has its index file, so that it can only open read-only.
TEST(FullDiskTest, TheDrawingsStillShowAndEveryAttemptToStoreSaysWhyNothingCanBeWritten) {
  const struct {
    const char* what;
    bool indexFileThere;
    const char* said;
  } cases[] = {{"a disk full during the run", true, "database or disk is full"},
               {"a disk full at start", false, "is open read-only"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessApp app;
    SmallDisk disk(app.data());
    if (!disk.Mounted()) GTEST_SKIP() << "this machine does not let the test mount a file system";
    app.MustRun(DrawingWithLineAt(600));
    const auto before = app.Preferences();
    // The dump's reading connection leaves the index file behind.
    const auto indexFile = app.data() / "prefs.sqlite3-shm";
    ASSERT_TRUE(std::filesystem::exists(indexFile));
    if (!c.indexFileThere) std::filesystem::remove(indexFile);
    disk.Fill();

    // Cancel stays on the board; the stroke's kept copy cannot be written either, which a popup says first.
    const auto run = app.Run("click itemContainer/#0/openButton\nwait 0.5\nboard opened.png\nclick backButton\n"
                             "wait 0.5\nclick cancelButton\nwait 0.2\n" + LineAt(500) + "wait 0.2\n"
                             "screenshot unprotected.png\nclick okButton\nwait 0.2\nclick backButton\nwait 0.5\n"
                             "click cancelButton\n");
    ASSERT_EQ(run.exitCode, 1) << "the drawing is lost: " << run.err;
    EXPECT_GT(CountInk(app.Output("opened.png")), 0) << "the stored board shows";
    const std::string log = app.Log();
    // Twice from the back button, once more from the end of the run with the board still open.
    EXPECT_EQ(Occurrences(log, "ProjectRepository.Update -> not stored"), 3) << log;
    EXPECT_NE(log.find("SlatePresenter.Quit -> the open drawing could not be stored"), std::string::npos) << log;
    EXPECT_NE(log.find("; it is lost: the disk is full\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Error\tBoardRecovery -> the run ends with a drawing that could be neither stored nor kept"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find(c.said), std::string::npos) << log;
    EXPECT_EQ(app.Preferences(), before) << "the dump reads the store too";
  }
}

}  // namespace
}  // namespace Tabula::EndToEnd
