#include "platform/engine/core/time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "platform/engine/core/application.h"
#include "platform/engine/core/clock.h"
#include "platform/reactive/frame_scheduler.h"

namespace Engine {
namespace {

// What a frame's work reads from the clock: the same as a delay starts from, at the moment of the call.
TEST(TimeTest, TheRealTimeIsReadWhenAskedAndTheVirtualTimeStandsForTheFrame) {
  using namespace std::chrono_literals;
  {
    Application application(std::make_unique<VirtualClock>());
    application.RunFrames(90);
    const double first = Time::realtimeSinceStartup();
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(first, 1.5);
    EXPECT_EQ(Time::realtimeSinceStartup(), first) << "headless time moves only with the frames";
    EXPECT_EQ(Rx::FrameScheduler::Instance().Now(), first);
  }
  {
    Application application(std::make_unique<RealClock>());
    application.RunFrames(1);
    const double first = Time::realtimeSinceStartup();
    std::this_thread::sleep_for(20ms);
    const double second = Time::realtimeSinceStartup();
    EXPECT_GE(second - first, 0.02) << "the window's time moves within a frame";
    EXPECT_GE(Rx::FrameScheduler::Instance().Now(), second);
  }
}

}  // namespace
}  // namespace Engine
