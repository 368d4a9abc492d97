/*
 * Runs tweener components on a game object in a test scene and checks both the streams they build
 * and the properties they set on the transform, image and canvas group. A test usually gets its
 * component from Tweener(), sets fields, then either subscribes to Tween() itself or sets playNow
 * and lets frames run. The stream shows its start value at once, again when the delay ends, and
 * only then moves, so even a zero delay costs one frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/core/game_object.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/rect_transform.h"
#include "src/rx/tween/color_tweeners.h"
#include "src/rx/tween/float_tweeners.h"
#include "src/rx/tween/vector_tweeners.h"
#include "tests/support/frame_stepper.h"

namespace Orvane::Utils::RxTweener {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatEq;

// Frames of 0.25 s; tweeners are created with playOnAwake off so each test sets its fields first.
class TweenersTest : public ::testing::Test {
 protected:
  // Members are initialised in declaration order, so frames must stay declared above object, which
  // is created in its scene.
  TweenersTest() : frames(0.25f), object(frames.application().scene().CreateRoot("target")) {
    transform = object.AddComponent<Engine::UI::RectTransform>();
  }

  template <typename T>
  std::shared_ptr<T> Tweener() {
    // The component is added while the object is inactive, so that playOnAwake is already off when
    // the object becomes active again. Components added earlier go through the same off and on
    // switch.
    object.SetActive(false);
    auto tweener = object.AddComponent<T>();
    tweener->playOnAwake = false;
    object.SetActive(true);
    return tweener;
  }

  std::vector<float> Record(const Rx::Observable<float>& tween) {
    std::vector<float> values;
    tween.Subscribe([&values](float value) { values.push_back(value); });
    // Twelve frames are 3 s. A ping-pong pass needs nine of them, one for the zero delay and eight
    // for the movement, which leaves three for a second pass when looping.
    frames.Frames(12);
    return values;
  }

  Orvane::Testing::FrameStepper frames;
  Engine::GameObject& object;
  std::shared_ptr<Engine::UI::RectTransform> transform;
};

TEST_F(TweenersTest, TweenShowsFromAtOnceAgainAfterTheDelayThenMoves) {
  auto tweener = Tweener<GroupAlphaTweener>();
  tweener->startDelay = 0.5f;
  std::vector<float> values;
  auto subscription = tweener->Tween().Subscribe([&values](float value) { values.push_back(value); });
  EXPECT_THAT(values, ElementsAre(0.0f));
  frames.Frames(1);
  EXPECT_THAT(values, ElementsAre(0.0f));
  frames.Frames(1);
  EXPECT_THAT(values, ElementsAre(0.0f, 0.0f));
  frames.Frames(4);
  EXPECT_THAT(values, ElementsAre(0.0f, 0.0f, FloatEq(0.25f), FloatEq(0.5f), FloatEq(0.75f), 1.0f));
}

TEST_F(TweenersTest, PingPongGoesThereAndBackAndLoopRepeatsIt) {
  auto tweener = Tweener<GroupAlphaTweener>();
  tweener->pingPong = true;
  EXPECT_THAT(Record(tweener->Tween()),
              ElementsAre(0, 0, FloatEq(0.25f), FloatEq(0.5f), FloatEq(0.75f), 1, FloatEq(0.75f), FloatEq(0.5f),
                          FloatEq(0.25f), 0));
  tweener->loop = true;
  auto looped = Record(tweener->Tween());
  // One value on subscribing and one on each of 12 frames make 13. Index 9 is the 0 that ends the
  // first pass, so 0.25 at index 10 means that the second pass neither waits nor repeats the start
  // value.
  ASSERT_EQ(looped.size(), 13u);
  EXPECT_FLOAT_EQ(looped[10], 0.25f);  // the second pass has begun
}

TEST_F(TweenersTest, CurveToFunctionSqueezesTheCurveIntoTheUnitInterval) {
  Engine::AnimationCurve twoSeconds{{0.0f, 0.0f, 0.0f, 0.5f}, {2.0f, 1.0f, 0.5f, 0.0f}};
  auto easing = GroupAlphaTweener::CurveToFunction(twoSeconds);
  // The curve spans 2 s, so half of the unit interval reads it at 1 s, and easing(1) reads the
  // last key.
  EXPECT_FLOAT_EQ(easing(0.5f), twoSeconds.Evaluate(1.0f));
  EXPECT_FLOAT_EQ(easing(1.0f), 1.0f);
}

TEST_F(TweenersTest, AlphaKeepsTheColourAndGroupAlphaSetsTheGroup) {
  auto image = object.AddComponent<Engine::UI::Image>();
  image->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
  auto group = object.AddComponent<Engine::UI::CanvasGroup>();
  auto alpha = Tweener<AlphaTweener>();
  alpha->from = 1.0f;
  alpha->to = 0.0f;
  auto groupAlpha = Tweener<GroupAlphaTweener>();
  alpha->playNow = true;
  groupAlpha->playNow = true;
  frames.Frames(7);
  EXPECT_EQ(image->color(), (Engine::Color{0.2f, 0.4f, 0.6f, 0.0f}));
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
}

TEST_F(TweenersTest, RotationChangesOnlyTheZAngle) {
  transform->SetLocalEulerAngles({10.0f, -20.0f, 0.0f});
  auto rotation = Tweener<RotationTweener>();
  rotation->to = 90.0f;
  rotation->playNow = true;
  frames.Frames(7);
  // The y angle was set to -20 and reads back as -20 + 360 = 340, the same rotation.
  EXPECT_EQ(transform->localEulerAngles(), (Engine::Vector3{10.0f, 340.0f, 90.0f}));
}

TEST_F(TweenersTest, VectorAndColourTweenersSetScalePositionAndColour) {
  auto image = object.AddComponent<Engine::UI::Image>();
  auto scale = Tweener<ScaleTweener>();
  auto position = Tweener<PositionTweener>();
  position->from = {0, 0, 0};
  position->to = {100, 50, 0};
  auto colour = Tweener<UIColorTweener>();
  // Scale and colour keep their default end values, so the expectations below depend on those
  // defaults; only the position sets its own.
  scale->playNow = position->playNow = colour->playNow = true;
  frames.Frames(7);
  EXPECT_EQ(transform->localScale(), (Engine::Vector3{1.5f, 1.5f, 1.5f}));
  EXPECT_EQ(transform->localPosition(), (Engine::Vector3{100, 50, 0}));
  EXPECT_FLOAT_EQ(image->color().r, 0.2f);
  EXPECT_FLOAT_EQ(image->color().b, 0.8f);
}

TEST_F(TweenersTest, PlaysOnAwakeAndStopsWhenDestroyed) {
  auto group = object.AddComponent<Engine::UI::CanvasGroup>();
  // Added directly rather than through Tweener(), so playOnAwake keeps its default and the tween
  // starts without playNow.
  auto tweener = object.AddComponent<GroupAlphaTweener>();
  // The zero start delay ends on the first frame; the tween moves from the second.
  frames.Frames(3);
  EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
  // Destruction takes effect at the end of the next frame, which still moves the tween once.
  frames.application().scene().Destroy(*tweener);
  frames.Frames(3);
  EXPECT_FLOAT_EQ(group->alpha(), 0.75f);
}

}  // namespace
}  // namespace Orvane::Utils::RxTweener
