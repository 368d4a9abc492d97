// A kept board is stored exactly once, whatever moment kills the run that stores it: the start that
// stores it from the recovery files, or the close that stores the drawing it was kept for. Kills fall
// on every write SQLite makes for the store's save, and right after the save, before the files go.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "platform/engine/system/log.h"
#include "src/board/recovery/recovery_restore.h"
#include "src/board/recovery/recovery_writer.h"
#include "tests/landing/project_store.h"
#include "tests/support/odd_entries.h"
#include "tests/support/write_killer.h"

namespace Tabula::Slate::Infrastructure {
namespace {

using Orvane::Testing::WriteKiller;

using Engine::Color32;
using Landing::Testing::ProjectStore;
using Services::BoardOwner;
using Services::StoredProjectRef;

constexpr Color32 KeptColour{0, 0, 250, 255};
constexpr int KeptWidth = 12;
constexpr int KeptHeight = 24;

// Kills the process when the log says what marks the moment.
class LineKiller final : public Engine::ILogSink {
 public:
  explicit LineKiller(std::string line) : line_(std::move(line)) {}
  void Write(Engine::LogLevel, std::string_view message) override {
    if (message.find(line_) != std::string_view::npos) raise(SIGKILL);
  }

 private:
  std::string line_;
};

// Runs work in a child; answers how many writes SQLite made once armed, or -1 when the child was killed.
long InChild(const std::function<void()>& work) {
  int counted[2];
  if (pipe(counted) != 0) return -2;
  const pid_t child = fork();
  if (child == 0) {
    close(counted[0]);
    Engine::Log::SetStandardErrorEnabled(false);
    try {
      work();
    } catch (...) {
      _exit(1);
    }
    const long writes = WriteKiller::Count();
    if (write(counted[1], &writes, sizeof writes) != sizeof writes) _exit(2);
    _exit(0);
  }
  close(counted[1]);
  long writes = -1;
  if (read(counted[0], &writes, sizeof writes) != sizeof writes) writes = -1;
  close(counted[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? writes : -1;
}

class RecoveryKillTest : public ::testing::Test {
 protected:
  // Two projects, and, when the kill is to fall at the start, a board kept for the owner by a run that
  // was killed.
  void Prepare(const BoardOwner& owner) {
    std::filesystem::remove_all(data.Path());
    std::filesystem::create_directories(data.Path());
    const ProjectStore store(data.Path());
    store.service->Add("first", ProjectStore::Board(ProjectStore::Shade(0)));
    store.service->Add("abcde", ProjectStore::Board(ProjectStore::Shade(1)));
    if (!keptBefore) return;
    RecoveryWriter killed(files, KeptWidth, KeptHeight);
    killed.Keep(std::make_shared<const std::vector<Color32>>(KeptWidth * KeptHeight, KeptColour), owner);
  }

  // The next start, twice: the store then holds the kept board once, and its files are gone.
  void ExpectStoredOnce(const BoardOwner& owner) {
    const ProjectStore store(data.Path());
    for (int start = 0; start < 2; ++start) RestoreKeptBoard(files, *store.service);

    const int index = owner ? 1 : 2;
    ASSERT_EQ(store.service->Count(), owner ? 2 : 3) << "the drawing is in the store exactly once";
    EXPECT_EQ(Color32(store.service->Get(index)->GetBoardTexture()->GetPixel(0, 0)), KeptColour);
    EXPECT_EQ(Color32(store.service->Get(0)->GetBoardTexture()->GetPixel(0, 0)), ProjectStore::Shade(0));
    EXPECT_FALSE(Orvane::Testing::Stands(files.Board()));
  }

  // For a new drawing and for a stored project: a kill at every write of store(owner), and one once the
  // line stored is logged.
  void ForEveryKill(const std::function<void(const BoardOwner&)>& store, const std::string& stored) {
    for (const BoardOwner& owner : {BoardOwner(), BoardOwner(StoredProjectRef{1, "abcde"})}) {
      SCOPED_TRACE(owner ? "its project" : "a new drawing");
      ForEveryKill(owner, [&] { store(owner); }, stored);
    }
  }

  void ForEveryKill(const BoardOwner& owner, const std::function<void()>& store, const std::string& stored) {
    Prepare(owner);
    const long writes = InChild([&] {
      const WriteKiller counting(0, false);
      store();
    });
    ASSERT_GT(writes, 2) << "the store's save writes";
    for (long at = 1; at <= writes + 1; ++at) {
      SCOPED_TRACE(at <= writes ? "killed at write " + std::to_string(at) + " of " + std::to_string(writes)
                                : "killed once stored");
      Prepare(owner);
      EXPECT_EQ(InChild([&] {
                  const WriteKiller killer(at, false);
                  const auto sink = std::make_shared<LineKiller>(stored);
                  Engine::Log::AddSink(sink);
                  store();
                }),
                -1)
          << "the kill came";
      ExpectStoredOnce(owner);
      if (HasFailure()) return;
    }
  }

  ScratchDir data;
  RecoveryFiles files{data.Path()};
  bool keptBefore = true;
  Engine::LogCapture quiet;
};

TEST_F(RecoveryKillTest, AStartKilledWhileItStoresTheKeptBoardLeavesItStoredOnceAfterTheNext) {
  ForEveryKill(
      [&](const BoardOwner&) {
        const ProjectStore store(data.Path());
        WriteKiller::Arm();
        RestoreKeptBoard(files, *store.service);
      },
      "was stored: ");
}

// As the board presenter closes a drawing: its store saves the recovery's mark, and the kept files go
// only after it; the kill here falls before they go.
TEST_F(RecoveryKillTest, ACloseKilledWhileItStoresTheDrawingLeavesItStoredOnceAfterTheNextStart) {
  keptBefore = false;
  ForEveryKill(
      [&](const BoardOwner& owner) {
        const ProjectStore store(data.Path());
        RecoveryWriter writer(files, KeptWidth, KeptHeight, RestoreKeptBoard(files, *store.service));
        writer.Keep(std::make_shared<const std::vector<Color32>>(KeptWidth * KeptHeight, KeptColour), owner);
        writer.Settle();
        WriteKiller::Arm();
        const auto board = ProjectStore::Board(KeptColour);
        if (owner) {
          auto project = store.service->Get(1);
          project->SetBoardTexture(board);
          store.service->Update(*project, writer.StoredMark());
        } else {
          store.service->Add("close", board, writer.StoredMark());
        }
        Engine::Log::Info("closed and stored");
        writer.Discard();
      },
      "closed and stored");
}

}  // namespace
}  // namespace Tabula::Slate::Infrastructure
