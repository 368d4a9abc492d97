#include "platform/sdk/worker_answers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

#include "platform/reactive/frame_scheduler.h"
#include "platform/reactive/main_thread_dispatcher.h"

namespace Sdk {
namespace {

using namespace std::chrono_literals;

// Answers left to a worker when the process exits: the worker is a static made before the first
// answer, so it is destroyed after the answer book would be. It finishes the answer it has started
// and drops the ones it has not; each settles into the book, which must still be there (under the
// sanitizers the process ends with their report instead of its own code).
TEST(WorkerAnswersExitTest, AWorkerStillBusyAtExitSettlesIntoABookThatIsStillThere) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        static std::optional<WorkerAnswers> answers;
        answers.emplace();
        answers->Deliver(0.0, [](double) {
          std::this_thread::sleep_for(200ms);
          Rx::MainThreadDispatcher::Post([] {});
        });
        answers->Deliver(0.0, [](double) {});
        auto& scheduler = Rx::FrameScheduler::Instance();
        for (int frame = 1; frame <= 4; ++frame) scheduler.RunFrame(frame / 60.0);
        std::exit(7);
      },
      ::testing::ExitedWithCode(7), "");
}

}  // namespace
}  // namespace Sdk
