/*
 * Runs the headless backend twice in one process and checks that new identifiers and the date come
 * out the same, and that the system clock returns once the backend is destroyed.
 */
#include "platform/engine/backend/headless/headless_backend.h"

#include <gtest/gtest.h>

#include "platform/engine/system/date_time.h"
#include "platform/engine/system/guid.h"

namespace Engine::Backend {
namespace {

TEST(HeadlessBackendTest, IdentifiersAndTheDateRepeatFromRunToRunAndTheDateFollowsTheVirtualClock) {
  const auto start = std::chrono::system_clock::time_point(HeadlessBackend::StartDay + HeadlessBackend::StartHour);
  std::vector<std::string> firstRun;
  for (int run = 0; run < 2; ++run) {
    HeadlessBackend backend(8, 8);
    EXPECT_EQ(DateTime::Now(), DateTime::LocalAt(start));
    std::vector<std::string> identifiers{Guid::NewGuid().ToString(), Guid::NewGuid().ToString()};
    EXPECT_NE(identifiers[0], identifiers[1]);
    // 90 frames move the virtual clock by 1500 ms, a sixtieth of a second each, however long they
    // really take.
    for (int frame = 0; frame < 90; ++frame) backend.RunFrame();
    EXPECT_EQ(DateTime::Now(), DateTime::LocalAt(start + std::chrono::milliseconds(1500)));
    if (run == 0)
      firstRun = identifiers;
    else
      EXPECT_EQ(identifiers, firstRun);
  }
  EXPECT_NE(DateTime::Now(), DateTime::LocalAt(start + std::chrono::milliseconds(1500)))
      << "the system clock is back once the backend is gone";
}

}  // namespace
}  // namespace Engine::Backend
