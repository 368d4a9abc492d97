// A drawing left open on the board survives the end of the run: a quit stores it, and after a kill
// the next start stores it from the board kept on disk.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "tests/e2e/headless_app.h"
#include "tests/support/store_failures.h"

namespace Tabula::EndToEnd {
namespace {

// Heights of the two test strokes. LinesOf samples x 250, inside the 100 to 400 that LineAt draws,
// and the other drawings here use 900 and 300, so their ink does not answer for these lines.
constexpr int FirstLine = 700;
constexpr int SecondLine = 500;
const std::string NewDrawing = "click newProjectButton\nwait 0.5\n";
const std::string FirstTile = "click itemContainer/#0/openButton\nwait 0.5\n";
const std::string TwoStrokes = LineAt(FirstLine) + LineAt(SecondLine);
// Once this is written, the strokes are done and the run idles.
const std::string Idle = "frames 2\nscreenshot idle.png\nwait 3600\n";

class KeptDrawingTest : public ::testing::Test {
 protected:
  // A store without the key counts as no projects.
  int StoredCount() { return app.Preferences().value("projects/count", 0); }
  // Whether the project at index, opened at the next start, shows ink on each of the two lines.
  std::pair<bool, bool> LinesOf(int index) {
    // Opening the project is itself a run that ends with the board open, so it replaces the log
    // and output and stores the drawing again. Read the log and the record before calling this.
    app.MustRun("click itemContainer/#" + std::to_string(index) + "/openButton\nwait 0.5\nboard board.png\n");
    const Picture board = app.Output("board.png");
    const auto inked = [&](int y) { return board.At(250, y).r < 40; };
    return {inked(FirstLine), inked(SecondLine)};
  }
  // The record is itself JSON text, which a test can parse; an absent project gives an empty
  // string.
  std::string Record(int index) {
    return app.Preferences().value("projects/project_" + std::to_string(index), std::string());
  }
  // SIGKILL cannot be caught, so the program gets no chance to store anything on its way out. The
  // script has to write idle.png, or StartUntil throws, and then keep running, or there is nothing
  // left to kill; Idle does both. Wait reports such an end as -1.
  void Kill(const std::string& script) {
    auto run = app.StartUntil(script, "idle.png");
    run->Signal(SIGKILL);
    EXPECT_EQ(run->Wait().exitCode, -1);
  }
  bool Kept() const { return std::filesystem::exists(app.data() / "recovery" / "board.png"); }

  HeadlessApp app;
};

TEST_F(KeptDrawingTest, AQuitOrTheEndOfTheScriptWithTheBoardOpenStoresTheDrawing) {
  for (const std::string end : {"quit\n", ""}) {
    SCOPED_TRACE(end);
    // Both rounds begin as a first start, so the drawing is project 0 each time.
    std::filesystem::remove_all(app.data());
    app.MustRun(NewDrawing + TwoStrokes + end);

    EXPECT_EQ(StoredCount(), 1);
    EXPECT_FALSE(Kept()) << "the kept board goes once the store has it";
    // Copied now because LinesOf starts another run, which clears the output folder.
    const std::string log = app.Log();
    EXPECT_NE(log.find("Info\tSlatePresenter.Quit -> the open drawing was kept as project 0\n"), std::string::npos)
        << log;
    EXPECT_EQ(log.find("close_project"), std::string::npos) << "no interstitial request on the way out";
    EXPECT_EQ(LinesOf(0), std::make_pair(true, true));
  }

  std::filesystem::remove_all(app.data());
  app.MustRun(NewDrawing + "quit\n");
  EXPECT_EQ(StoredCount(), 1) << "a new board never drawn on is stored, as leaving the board stores it";
  // This script goes back to the list itself, so the count rises from 1 to 2 by the close, and the
  // quit has nothing left to store.
  app.MustRun(DrawingWithLineAt(900));
  EXPECT_EQ(StoredCount(), 2);
  EXPECT_EQ(app.Log().find("SlatePresenter.Quit"), std::string::npos) << "the board was closed before the end";
}

TEST_F(KeptDrawingTest, ATerminateSignalEndsTheRunAsAQuitDoes) {
  auto run = app.StartUntil(NewDrawing + TwoStrokes + Idle, "idle.png");
  // Unlike SIGKILL, SIGTERM can be handled, so the run can store the drawing and end with 0.
  run->Signal(SIGTERM);
  EXPECT_EQ(run->Wait().exitCode, 0);
  EXPECT_NE(app.Log().find("SlatePresenter.Quit -> the open drawing was kept"), std::string::npos);
  EXPECT_EQ(LinesOf(0), std::make_pair(true, true));
}

TEST_F(KeptDrawingTest, AfterAKillTheNextStartStoresTheNewDrawingWithBothStrokes) {
  Kill(NewDrawing + TwoStrokes + Idle);
  EXPECT_EQ(StoredCount(), 0) << "nothing reached the store before the kill";
  EXPECT_TRUE(Kept());

  // Two frames with no clicks are enough, since the recovery belongs to the start and not to
  // opening the board.
  app.MustRun("frames 2\n");
  EXPECT_NE(app.Log().find("Info\tBoardRecovery -> the drawing left open by the last run was stored: added as "
                           "project 0\n"),
            std::string::npos)
      << app.Log();
  EXPECT_FALSE(Kept());
  EXPECT_EQ(StoredCount(), 1);
  EXPECT_EQ(LinesOf(0), std::make_pair(true, true));
}

TEST_F(KeptDrawingTest, AfterAKillAnOpenedProjectIsUpdatedNotDuplicated) {
  app.MustRun(DrawingWithLineAt(900));
  // Project 0 has its line at 900 and project 1 at 300. The second stands as a witness: its record
  // has to be the same text after the recovery, which a write to the wrong index would change.
  app.MustRun("frames 2\n" + DrawingWithLineAt(300));
  ASSERT_EQ(StoredCount(), 2);
  const std::string second = Record(1);

  Kill(FirstTile + TwoStrokes + Idle);
  app.MustRun("frames 2\n");

  EXPECT_NE(app.Log().find("stored: updated project 0"), std::string::npos) << app.Log();
  EXPECT_EQ(StoredCount(), 2);
  EXPECT_EQ(Record(1), second);
  EXPECT_EQ(LinesOf(0), std::make_pair(true, true));
}

TEST_F(KeptDrawingTest, TheRecoveredRecordHoldsTheImagesClosingTheBoardWouldHaveStored) {
  app.MustRun(NewDrawing + TwoStrokes + "click backButton\nwait 0.5\n");
  const auto closed = nlohmann::json::parse(Record(0));
  // Clearing the store makes the recovered drawing project 0 as well, so both records are read
  // from the same place. Only the two image fields are compared, not the whole record.
  std::filesystem::remove_all(app.data());

  Kill(NewDrawing + TwoStrokes + Idle);
  app.MustRun("frames 2\n");
  const auto recovered = nlohmann::json::parse(Record(0));
  EXPECT_EQ(recovered["boardStr"], closed["boardStr"]);
  EXPECT_EQ(recovered["thumbnailStr"], closed["thumbnailStr"]);
}

TEST_F(KeptDrawingTest, AQuitWhoseStoreFailsLeavesTheKeptBoardForTheNextStart) {
  auto run = app.StartUntil(NewDrawing + TwoStrokes + Idle, "idle.png");
  {
    // The lock is held until Wait returns, so the store refuses writes for the whole shutdown. It
    // is let go at the end of the scope, before StoredCount and the next start use the store.
    const Orvane::Testing::HeldWriteLock otherProgram(app.data() / "prefs.sqlite3");
    run->Signal(SIGTERM);
    EXPECT_EQ(run->Wait().exitCode, 1) << "the drawing is not stored";
  }
  const std::string board = (app.data() / "recovery" / "board.png").string();
  EXPECT_NE(app.Log().find("Error\tSlatePresenter.Quit -> the open drawing could not be stored"), std::string::npos)
      << app.Log();
  EXPECT_NE(app.Log().find("; the next start stores it from the recovery file " + board + "\n"), std::string::npos)
      << app.Log();
  EXPECT_NE(app.Log().find("Error\tBoardRecovery -> the run ends with a drawing that is not stored; it is kept in " +
                           board + ", and the next start stores it\n"),
            std::string::npos)
      << app.Log();
  EXPECT_TRUE(Kept());
  EXPECT_EQ(StoredCount(), 0);

  app.MustRun("frames 2\n");
  EXPECT_NE(app.Log().find("stored: added as project 0"), std::string::npos) << app.Log();
  EXPECT_EQ(LinesOf(0), std::make_pair(true, true));
}

// The store refuses the close; OK on the popup leaves the board anyway, the drawing staying in the
// recovery file, and the run ends saying so, with 1. The next start stores it.
TEST_F(KeptDrawingTest, ADrawingTheStoreRefusesCanBeLeftAndTheNextStartStoresIt) {
  app.MustRun("frames 1\n");  // the store exists
  ProcessResult left;
  {
    const Orvane::Testing::HeldWriteLock otherProgram(app.data() / "prefs.sqlite3");
    left = app.Run(NewDrawing + TwoStrokes + "click backButton\nwait 0.5\nscreenshot refused.png\nclick okButton\n"
                   "wait 0.5\nscreenshot left.png\n");
  }
  const std::string board = (app.data() / "recovery" / "board.png").string();
  EXPECT_EQ(left.exitCode, 1) << left.err;
  const std::string log = app.Log();
  EXPECT_NE(log.find("Warning\tSlatePresenter.Close -> left without storing the drawing; it stays in " + board +
                     " for the next start\n"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("Error\tBoardRecovery -> the run ends with a drawing that is not stored; it is kept in " + board),
            std::string::npos)
      << log;
  // One opening comes from the start and the other from leaving the board.
  EXPECT_EQ(Occurrences(log, "OpenScreen(Tabula.Landing.Presentation.ILandingView)"), 2) << "back on the list";
  EXPECT_TRUE(Kept());
  EXPECT_EQ(StoredCount(), 0);

  app.MustRun("frames 2\n");
  EXPECT_NE(app.Log().find("stored: added as project 0"), std::string::npos) << app.Log();
  EXPECT_FALSE(Kept());
  EXPECT_EQ(LinesOf(0), std::make_pair(true, true));
}

TEST_F(KeptDrawingTest, ADamagedKeptBoardIsSetAsideAndTheStartGoesOn) {
  app.MustRun(DrawingWithLineAt(900));
  std::filesystem::create_directories(app.data() / "recovery");
  // The text begins like a PNG file and then breaks off, so it cannot be read as a picture. The
  // data folder already holds project 0, which must come through the start.
  WriteFile(app.data() / "recovery" / "board.png", "\x89PNG\r\n cut short");
  WriteFile(app.data() / "recovery" / "board.json", R"({"drawing":"new"})");

  app.MustRun("frames 2\nscreenshot landing.png\n");

  const std::string log = app.Log();
  EXPECT_NE(log.find("Error\tBoardRecovery -> the board kept by the last run cannot be read"), std::string::npos)
      << log;
  // The damaged file ends up under a new name with its bytes unchanged, and board.png itself is
  // gone.
  EXPECT_EQ(ReadFile(app.data() / "recovery" / "board.png.damaged-1"), "\x89PNG\r\n cut short");
  EXPECT_FALSE(Kept());
  // Still 1: nothing was added for the damaged board.
  EXPECT_EQ(StoredCount(), 1);
  EXPECT_NE(log.find("OpenScreen(Tabula.Landing.Presentation.ILandingView)"), std::string::npos);
}

}  // namespace
}  // namespace Tabula::EndToEnd
