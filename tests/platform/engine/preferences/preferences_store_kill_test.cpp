#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "platform/engine/preferences/preferences_store.h"
#include "tests/support/scratch_dir.h"

namespace Engine {
namespace {

constexpr int KeyCount = 10;

std::string Key(int index) { return "k" + std::to_string(index); }

// Runs in the child until it is killed: every key gets the value i, then a Save, then i is
// acknowledged on the pipe, for i = 1 past the stored value, 2 past it, ...
[[noreturn]] void SaveForever(const std::filesystem::path& file, int acknowledgements) {
  try {
    PreferencesStore store(file);
    for (int i = store.GetInt(Key(0)) + 1;; ++i) {
      for (int k = 0; k < KeyCount; ++k) store.SetInt(Key(k), i);
      store.Save();
      if (write(acknowledgements, &i, sizeof i) != sizeof i) _exit(2);
    }
  } catch (...) {
    _exit(1);
  }
}

// The last value the child acknowledged, or `fallback` when it acknowledged none.
int LastAcknowledged(int pipe, int fallback) {
  int value = 0;
  while (read(pipe, &value, sizeof value) == sizeof value) fallback = value;
  return fallback;
}

TEST(PreferencesStoreKillTest, KilledDuringSavesReopensWithTheStateOfOneCompletedSave) {
  ScratchDir dir;
  const auto file = dir / "prefs.sqlite3";
  const auto seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delayMicroseconds(0, 40'000);

  int stored = 0;  // every key holds this value; 0 while no key exists
  int roundsWithSaves = 0;
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      SaveForever(file, fds[1]);
    }
    close(fds[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself with status " << status;
    const int acknowledged = LastAcknowledged(fds[0], stored);
    close(fds[0]);
    if (acknowledged > stored) ++roundsWithSaves;

    PreferencesStore store(file);
    const bool present = store.HasKey(Key(0));
    const int value = store.GetInt(Key(0));
    for (int k = 1; k < KeyCount; ++k) {
      EXPECT_EQ(store.HasKey(Key(k)), present) << Key(k);
      EXPECT_EQ(store.GetInt(Key(k)), value) << Key(k);
    }
    // The save under way when the kill came may have completed without being acknowledged.
    EXPECT_TRUE(value == acknowledged || value == acknowledged + 1)
        << "stored " << value << ", last acknowledged " << acknowledged;
    stored = value;
  }
  EXPECT_GT(roundsWithSaves, 0) << "the child never completed a save before it was killed";
}

}  // namespace
}  // namespace Engine
