// The frame loop gives back the room that deleted values left in the preferences store's file: a
// bounded step a frame, after the frame is shown, and a failure costs one warning and no frame.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "platform/engine/preferences/preferences.h"
#include "platform/engine/system/log.h"
#include "tests/support/frame_stepper.h"
#include "tests/support/scratch_dir.h"

namespace Engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Each test starts with a store of sixteen 200,000-byte drawings, twelve of them deleted again, so
// the file has free pages while drawings 12 to 15 still hold data.
class FrameLoopStoreRoomTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Preferences::Open(dir_.Path());
    for (int i = 0; i < 16; ++i) Preferences::SetString("drawing" + std::to_string(i), std::string(200'000, 'a' + i));
    // Saved before the deletions, so that the values take up pages in the file and deleting them
    // leaves those pages free.
    Preferences::Save();
    for (int i = 0; i < 12; ++i) Preferences::DeleteKey("drawing" + std::to_string(i));
    Preferences::Save();
    free_ = FreePages();
    // More than two steps of 16 pages are needed, or the first test could not count down to free_
    // - 32.
    ASSERT_GT(free_, 2 * 16) << "the deleted drawings' pages are free";
  }
  void TearDown() override { Preferences::Close(); }

  // Asks the file through a connection of its own, independent of the open store; -1 when the
  // query gives no row.
  std::int64_t FreePages() const {
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_open((dir_ / Preferences::FileName).c_str(), &db), SQLITE_OK);
    sqlite3_prepare_v2(db, "PRAGMA freelist_count", -1, &statement, nullptr);
    const std::int64_t pages = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return pages;
  }

  ScratchDir dir_;
  std::int64_t free_ = 0;
  Orvane::Testing::FrameStepper frames;
};

TEST_F(FrameLoopStoreRoomTest, EachFrameGivesBackABoundedStepAfterItIsShown) {
  std::vector<std::int64_t> freeWhenShown;
  frames.application().SetRenderPhase([&] { freeWhenShown.push_back(FreePages()); });
  frames.Frames(2);
  EXPECT_THAT(freeWhenShown, ElementsAre(free_, free_ - 16));
  EXPECT_EQ(FreePages(), free_ - 32);
  // Two steps are done, so free_ / 16 more cover the rest despite the rounding down: of 40 pages 8
  // would be left, and 2 frames have room for 32.
  frames.Frames(static_cast<int>(free_ / 16));
  EXPECT_EQ(FreePages(), 0);
  EXPECT_EQ(Preferences::GetString("drawing13"), std::string(200'000, 'a' + 13));
}

TEST_F(FrameLoopStoreRoomTest, AFailureIsOneWarningAndNoFailedFrame) {
  LogCapture log;
  {
    InjectedSqliteFailure failing(1, SQLITE_IOERR);
    EXPECT_NO_THROW(frames.Frames(1));
    EXPECT_TRUE(failing.Happened());
  }
  // The failure object is gone by now, so a retry in these frames would show in the count below.
  frames.Frames(5);
  EXPECT_THAT(log.Messages(LogLevel::Warning), ElementsAre(HasSubstr("the room of deleted values is not given back")));
  EXPECT_EQ(FreePages(), free_) << "not tried again in this run";
}

}  // namespace
}  // namespace Engine
