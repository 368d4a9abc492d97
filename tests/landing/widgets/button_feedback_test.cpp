/*
 * Drives a ButtonFeedback component frame by frame and compares the button's scale with the curve
 * computed by Between. The tests send pointer events straight to the component, let the stepper
 * advance by sixtieths of a second, and then read the transform. What is expected therefore
 * depends on exact frame counts, and on whether a tween started from rest or from a size in
 * between.
 */
#include "src/landing/widgets/button_feedback.h"

#include <gtest/gtest.h>

#include "platform/engine/core/game_object.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/rect_transform.h"
#include "src/rx/tween/easings.h"
#include "tests/support/frame_stepper.h"

namespace Tabula::Shared::Delivery {
namespace {

using Engine::Vector3;
using Orvane::Utils::easings::Easings;

constexpr float Idle = 2.0f;
constexpr float Pressed = Idle * 0.93f;
constexpr float Frame = 1.0f / 60.0f;
constexpr int TweenFrames = 9;  // 0.15 s at 60 frames a second

// The scale CubicOut gives after some frames of a tween from one size to another.
float Between(float from, float to, int frames) {
  // Progress is capped at 1, so from frame 9 on the result stays at the target; after 3 frames a
  // third of the 0.15 s has passed.
  return from + (to - from) * Easings::CubicOut(std::min(1.0f, frames * Frame / 0.15f));
}

class ButtonFeedbackTest : public ::testing::Test {
 protected:
  ButtonFeedbackTest() {
    auto& object = stepper.application().scene().CreateRoot("newProjectButton");
    transform = object.AddComponent<Engine::UI::RectTransform>();
    // Set before the component is added and started, so that Idle is the size it finds.
    transform->SetLocalScale({Idle, Idle, Idle});
    button = object.AddComponent<Engine::UI::Button>();
    feedback = object.AddComponent<ButtonFeedback>();
    stepper.Frames(1);  // starts the component
  }

  void Press() { feedback->OnPointerDown({}); }
  void Release() { feedback->OnPointerUp({}); }
  float Scale() const { return transform->localScale().x; }
  void ExpectScale(float expected) const {
    const Vector3 scale = transform->localScale();
    EXPECT_NEAR(scale.x, expected, 1e-5f);
    EXPECT_NEAR(scale.y, expected, 1e-5f);
    EXPECT_NEAR(scale.z, expected, 1e-5f);
  }

  Orvane::Testing::FrameStepper stepper;
  std::shared_ptr<Engine::UI::RectTransform> transform;
  std::shared_ptr<Engine::UI::Button> button;
  std::shared_ptr<ButtonFeedback> feedback;
};

TEST_F(ButtonFeedbackTest, HoldingShrinksTo93PercentWithCubicOutAndReleasingGrowsBack) {
  Press();
  // The press alone changes nothing; the first step of the shrink comes with the next frame.
  ExpectScale(Idle);
  stepper.Frames(1);
  ExpectScale(Between(Idle, Pressed, 1));
  stepper.Frames(4);
  ExpectScale(Between(Idle, Pressed, 5));
  stepper.Frames(TweenFrames);
  ExpectScale(Pressed);

  Release();
  stepper.Frames(3);
  ExpectScale(Between(Pressed, Idle, 3));
  stepper.Frames(TweenFrames);
  ExpectScale(Idle);
}

TEST_F(ButtonFeedbackTest, AQuickReleaseStopsTheShrinkAndGrowsBackFromWhereItWas) {
  Press();
  stepper.Frames(3);
  const float midway = Scale();
  ASSERT_LT(midway, Idle);
  ASSERT_GT(midway, Pressed);

  Release();
  stepper.Frames(2);
  // The way back starts at the size reached but still takes the full 0.15 s, so two frames are 2/9
  // of it.
  ExpectScale(Between(midway, Idle, 2));
  stepper.Frames(TweenFrames);
  ExpectScale(Idle);
}

TEST_F(ButtonFeedbackTest, ATapWhileGrowingBackIsIgnored) {
  Press();
  stepper.Frames(TweenFrames + 1);
  Release();
  stepper.Frames(2);
  Press();
  stepper.Frames(2);
  Release();
  stepper.Frames(1);
  // 2 + 2 + 1 frames since the first release: neither the press nor the release of the tap
  // restarted the growth.
  ExpectScale(Between(Pressed, Idle, 5));
  stepper.Frames(TweenFrames);
  ExpectScale(Idle);

  // Once it is back, a press works again.
  Press();
  stepper.Frames(TweenFrames + 1);
  ExpectScale(Pressed);
}

TEST_F(ButtonFeedbackTest, AButtonThatCannotBePressedNeitherShrinksNorGrows) {
  const std::function<void()> disablings[] = {
      [this] { button->SetEnabled(false); },
      [this] { button->SetInteractable(false); },
  };
  for (const auto& disable : disablings) {
    // Undoes the previous round's disabling, so each round has a single reason to refuse the
    // press.
    button->SetEnabled(true);
    button->SetInteractable(true);
    disable();
    Press();
    stepper.Frames(TweenFrames + 1);
    Release();
    stepper.Frames(TweenFrames + 1);
    ExpectScale(Idle);
  }
}

TEST_F(ButtonFeedbackTest, DestroyingTheButtonStopsItsAnimation) {
  Press();
  stepper.Frames(2);
  stepper.application().scene().Destroy(*feedback->gameObject());
  stepper.Frames(1);
  // The fixture shares ownership of the transform, so it can still be read. The nine frames that
  // follow would complete the shrink if the tween were still running.
  const float atDestruction = Scale();
  stepper.Frames(TweenFrames);
  EXPECT_EQ(Scale(), atDestruction);
  EXPECT_GT(Scale(), Pressed);
}

}  // namespace
}  // namespace Tabula::Shared::Delivery
