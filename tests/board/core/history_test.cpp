#include "src/board/core/history.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/system/exceptions.h"

namespace Tabula::Slate::Core {
namespace {

constexpr int Capacity = 8;

// S0, S1, ...: snapshots told apart by their one pixel's red channel.
Snapshot S(int n) {
  return std::make_shared<const std::vector<Engine::Color32>>(1,
                                                              Engine::Color32(static_cast<std::uint8_t>(n), 0, 0, 255));
}

// Which S a returned snapshot is.
int Number(const Snapshot& snapshot) { return snapshot->front().r; }

// The history after adding S1 .. Sn to a start of S0; keeps every snapshot so identity can be checked.
struct HistoryRun {
  explicit HistoryRun(int additions) : history(Capacity, Keep(S(0))) {
    for (int n = 1; n <= additions; ++n) history.AddSnapshot(Keep(S(n)));
  }
  Snapshot Keep(Snapshot snapshot) {
    given.push_back(snapshot);
    return snapshot;
  }
  // Undoes while possible, answering the S of each step.
  std::vector<int> UndoAll() {
    std::vector<int> steps;
    while (history.CanUndo()) steps.push_back(Number(history.Undo()));
    return steps;
  }

  std::vector<Snapshot> given;
  History history;
};

void ExpectIndexOutOfRange(const std::function<void()>& action) {
  try {
    action();
    FAIL() << "expected an out-of-range error";
  } catch (const Engine::ArgumentOutOfRangeException& error) {
    EXPECT_EQ(error.ParamName(), "index");
  }
}

TEST(HistoryTest, AFreshHistoryCanNeitherUndoNorRedoAndRefusesBothWithoutChanging) {
  HistoryRun run(0);
  EXPECT_FALSE(run.history.CanUndo());
  EXPECT_FALSE(run.history.CanRedo());
  ExpectIndexOutOfRange([&] { run.history.Undo(); });
  ExpectIndexOutOfRange([&] { run.history.Redo(); });
  EXPECT_FALSE(run.history.CanUndo());
  EXPECT_FALSE(run.history.CanRedo());
  // Still working after the refusals.
  run.history.AddSnapshot(S(1));
  EXPECT_EQ(Number(run.history.Undo()), 0);
}

TEST(HistoryTest, UndoAndRedoStepThroughTheSameSnapshotsThatWereGiven) {
  HistoryRun run(1);
  ASSERT_TRUE(run.history.CanUndo());
  EXPECT_EQ(run.history.Undo(), run.given[0]);
  EXPECT_FALSE(run.history.CanUndo());
  ASSERT_TRUE(run.history.CanRedo());
  EXPECT_EQ(run.history.Redo(), run.given[1]);
  EXPECT_FALSE(run.history.CanRedo());
  ExpectIndexOutOfRange([&] { run.history.Redo(); });
  EXPECT_EQ(run.history.Undo(), run.given[0]);
}

struct RingCase {
  int additions;
  std::vector<int> undos;  // the S reached by each possible undo, in order
};

class HistoryRingTest : public ::testing::TestWithParam<RingCase> {};

// The ring keeps the current board and at most 6 earlier states; the seventh addition gives up S0.
INSTANTIATE_TEST_SUITE_P(Additions, HistoryRingTest,
                         ::testing::Values(RingCase{3, {2, 1, 0}}, RingCase{6, {5, 4, 3, 2, 1, 0}},
                                           RingCase{7, {6, 5, 4, 3, 2, 1}}, RingCase{8, {7, 6, 5, 4, 3, 2}},
                                           RingCase{20, {19, 18, 17, 16, 15, 14}}),
                         [](const auto& info) { return "After" + std::to_string(info.param.additions); });

TEST_P(HistoryRingTest, UndoesReachBackAtMostSixStates) {
  HistoryRun run(GetParam().additions);
  EXPECT_EQ(run.UndoAll(), GetParam().undos);
  ExpectIndexOutOfRange([&] { run.history.Undo(); });
  // Every undone state can be redone, back to the newest.
  int redos = 0;
  Snapshot last;
  while (run.history.CanRedo()) {
    last = run.history.Redo();
    ++redos;
  }
  EXPECT_EQ(redos, static_cast<int>(GetParam().undos.size()));
  EXPECT_EQ(Number(last), GetParam().additions);
}

TEST(HistoryTest, AnAdditionAfterUndosDropsTheRedoStatesAcrossTheWrap) {
  // S2..S8 are reachable, S8 in slot 0; two undos make S6 current, then S9 goes to slot 7.
  HistoryRun run(8);
  run.history.Undo();
  EXPECT_EQ(Number(run.history.Undo()), 6);
  run.history.AddSnapshot(run.Keep(S(9)));
  EXPECT_FALSE(run.history.CanRedo());
  ExpectIndexOutOfRange([&] { run.history.Redo(); });
  EXPECT_EQ(run.UndoAll(), (std::vector<int>{6, 5, 4, 3, 2}));
  // Back at the top, S7 and S8 are gone for good.
  while (run.history.CanRedo()) run.history.Redo();
  run.history.Undo();
  EXPECT_EQ(Number(run.history.Redo()), 9);
}

TEST(HistoryTest, LetsGoOfEverySnapshotItCanNoLongerReach) {
  std::vector<std::weak_ptr<const std::vector<Engine::Color32>>> watched;
  auto keep = [&](int n) {
    Snapshot snapshot = S(n);
    watched.push_back(snapshot);
    return snapshot;
  };
  auto alive = [&] {
    int count = 0;
    for (const auto& snapshot : watched) count += snapshot.expired() ? 0 : 1;
    return count;
  };

  History history(Capacity, keep(0));
  for (int n = 1; n <= 30; ++n) {
    history.AddSnapshot(keep(n));
    EXPECT_LE(alive(), 7) << "after S" << n;
  }
  EXPECT_TRUE(watched[23].expired());
  EXPECT_FALSE(watched[24].expired());
  history.Undo();
  history.Undo();
  history.AddSnapshot(keep(31));
  // S29 and S30 could have been redone before S31; now nothing reaches them.
  EXPECT_TRUE(watched[29].expired());
  EXPECT_TRUE(watched[30].expired());
  EXPECT_EQ(alive(), 6);
}

TEST(HistoryTest, RefusesACapacityBelowTwo) {
  for (int capacity : {1, 0, -1})
    EXPECT_THROW(History(capacity, S(0)), Engine::ArgumentOutOfRangeException) << capacity;
}

}  // namespace
}  // namespace Tabula::Slate::Core
