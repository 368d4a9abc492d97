/*
 * Plays tweens frame by frame and checks the values they emit, their completion and their
 * lifetime. A Playback subscribes to a tween and a hand-driven FrameStepper moves time on; the
 * first value comes with the first frame after subscribing, not with the subscription. A value is
 * the start plus the eased share of the distance, with elapsed time capped at the duration.
 */
#include "src/rx/tween/rx_tween.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/frame_stepper.h"

namespace Orvane::Utils::RxTweener {
namespace {

using easings::Easings;
using ::testing::ElementsAre;
using ::testing::FloatEq;
using ::testing::IsEmpty;

template <typename T>
struct Playback {
  std::vector<T> values;
  bool completed = false;
  std::shared_ptr<Rx::IDisposable> Play(const Rx::Observable<T>& tween) {
    return tween.Subscribe([this](const T& value) { values.push_back(value); }, [this] { completed = true; });
  }
};

// Elapsed times 0.3, 0.6 and 0.9 give 3, 6 and 9; the fourth frame reaches 1.2, which counts as 1,
// so the last value is 10 and not 12.
TEST(RxTweenTest, EmitsOneValueAFrameAndEndsExactlyAtTheFinalValue) {
  Testing::FrameStepper frames(0.3f);
  Playback<float> tween;
  tween.Play(RxTween::Make(0.0f, 10.0f, 1.0f, Easings::Linear));
  EXPECT_THAT(tween.values, IsEmpty());
  frames.Frames(4);
  EXPECT_THAT(tween.values, ElementsAre(FloatEq(3), FloatEq(6), FloatEq(9), 10.0f));
  EXPECT_TRUE(tween.completed);
}

TEST(RxTweenTest, AFrameLongerThanTheTweenGivesOnlyTheFinalValue) {
  Testing::FrameStepper frames(2.0f);
  Playback<float> tween;
  tween.Play(RxTween::Make(5.0f, -5.0f, 0.15f, Easings::CubicOut));
  frames.Frames(1);
  EXPECT_THAT(tween.values, ElementsAre(-5.0f));
  EXPECT_TRUE(tween.completed);
}

TEST(RxTweenTest, ExpoOutStopsJustShortOfTheEnd) {
  Testing::FrameStepper frames(0.5f);
  Playback<float> tween;
  tween.Play(RxTween::Make(0.0f, 100.0f, 1.0f, Easings::ExpoOut));
  frames.Frames(2);
  // This check is fatal because back() on an empty vector would be undefined.
  ASSERT_EQ(tween.values.size(), 2u);
  // The last value still passes through the easing: ExpoOut(1) = 1 - 2^-10, so about 99.902 comes
  // out and not 100.
  EXPECT_FLOAT_EQ(tween.values.back(), 0.99902344f * 100.0f);
}

TEST(RxTweenTest, DisposingStopsTheTweenWhereItIs) {
  Testing::FrameStepper frames(0.25f);
  Playback<float> tween;
  auto playing = tween.Play(RxTween::Make(0.0f, 1.0f, 1.0f, Easings::Linear));
  frames.Frames(2);
  playing->Dispose();
  frames.Frames(4);
  EXPECT_THAT(tween.values, ElementsAre(0.25f, 0.5f));
  EXPECT_FALSE(tween.completed);
}

TEST(RxTweenTest, EachSubscriptionRunsItsOwnClock) {
  Testing::FrameStepper frames(0.25f);
  // One observable is subscribed twice. The late subscription begins its own second, so the third
  // frame gives 0.75 to one and 0.25 to the other.
  auto tween = RxTween::Make(0.0f, 1.0f, 1.0f, Easings::Linear);
  Playback<float> early;
  Playback<float> late;
  early.Play(tween);
  frames.Frames(2);
  late.Play(tween);
  frames.Frames(1);
  EXPECT_THAT(early.values, ElementsAre(0.25f, 0.5f, 0.75f));
  EXPECT_THAT(late.values, ElementsAre(0.25f));
}

TEST(RxTweenTest, VectorsAndColoursMoveComponentByComponent) {
  Testing::FrameStepper frames(0.5f);
  Playback<Engine::Vector3> scale;
  Playback<Engine::Color> colour;
  scale.Play(RxTween::Make(Engine::Vector3{1, 1, 1}, Engine::Vector3{0.93f, 0.93f, 1}, 1.0f, Easings::Linear));
  colour.Play(RxTween::Make(Engine::Color{0, 0, 0, 1}, Engine::Color{1, 0.5f, 0, 0}, 1.0f, Easings::QuadIn));
  frames.Frames(2);
  // Halfway, the linear scale gives x = 1 - 0.07 * 0.5 = 0.965. QuadIn puts the colour at 0.25
  // progress: alpha falls from 1 to 0.75 while green rises to 0.125.
  ASSERT_EQ(scale.values.size(), 2u);
  EXPECT_FLOAT_EQ(scale.values[0].x, 0.965f);
  EXPECT_FLOAT_EQ(scale.values[0].z, 1.0f);
  EXPECT_EQ(scale.values[1], (Engine::Vector3{0.93f, 0.93f, 1}));
  ASSERT_EQ(colour.values.size(), 2u);
  EXPECT_FLOAT_EQ(colour.values[0].r, 0.25f);
  EXPECT_FLOAT_EQ(colour.values[0].g, 0.125f);
  EXPECT_FLOAT_EQ(colour.values[0].a, 0.75f);
  EXPECT_EQ(colour.values[1], (Engine::Color{1, 0.5f, 0, 0}));
}

}  // namespace
}  // namespace Orvane::Utils::RxTweener
