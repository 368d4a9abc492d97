/*
 * Raises SIGINT and SIGTERM in the test process to show that a QuitSignals object turns them into
 * a quit request while it lives and restores the earlier handler when it goes.
 */
#include "platform/engine/backend/quit_signals.h"

#include <gtest/gtest.h>

#include <csignal>

#include "platform/engine/core/application.h"
#include "tests/support/frame_stepper.h"

namespace Engine::Backend {
namespace {

std::sig_atomic_t before = 0;
void CountBefore(int) { before = before + 1; }

TEST(QuitSignalsTest, InterruptAndTerminateAskForAQuitWhileInstalledAndTheOldHandlersComeBack) {
  for (const int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal);
    before = 0;
    const auto previous = std::signal(signal, CountBefore);
    {
      Orvane::Testing::FrameStepper fresh;  // an application that is not quitting
      const QuitSignals quitSignals;
      // std::raise returns only after the handler has run, so the flag can be checked at once.
      std::raise(signal);
      EXPECT_TRUE(Application::quitRequested());
      EXPECT_EQ(before, 0);
    }
    std::raise(signal);
    EXPECT_EQ(before, 1) << "the handler in place before is back";
    std::signal(signal, previous);
  }
}

}  // namespace
}  // namespace Engine::Backend
