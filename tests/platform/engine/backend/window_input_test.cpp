/*
 * Hands made-up SDL events to a WindowInput and checks the InputState it builds for each frame.
 * Take collects events between frames, and BeginFrame returns what they add up to. When Take
 * returns false the event was not consumed, and the caller has to offer it again after the next
 * BeginFrame. Mouse and first finger share the primary pointer, and positions come out in pixels
 * from the bottom left.
 */
#include "platform/engine/backend/sdl/window_input.h"

#include <gtest/gtest.h>

namespace Engine::Backend {
namespace {

// Width and height differ, so a mix-up of the two axes shows in the expected positions.
constexpr int WindowWidth = 200;
constexpr int WindowHeight = 100;

// SDL_Event is a union, so only the member that belongs to the event type is filled. Button is
// ignored for motion.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event event{};
  event.type = type;
  if (type == SDL_MOUSEMOTION) {
    event.motion.which = which;
    event.motion.x = x;
    event.motion.y = y;
  } else {
    event.button.which = which;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
  }
  return event;
}

// SDL gives finger positions as fractions of the window from 0 to 1, with y growing downwards.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.fingerId = id;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

// A repeat other than 0 marks an event that comes from holding the key down.
SDL_Event Key(SDL_Scancode scancode, Uint8 repeat = 0) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.scancode = scancode;
  event.key.repeat = repeat;
  return event;
}

TEST(WindowInputTest, TheMouseIsThePrimaryPointerFromTheBottomLeft) {
  WindowInput input(WindowWidth, WindowHeight);
  EXPECT_FALSE(input.BeginFrame().pointerPresent);

  ASSERT_TRUE(input.Take(Mouse(SDL_MOUSEMOTION, 10, 0)));
  InputState state = input.BeginFrame();
  EXPECT_TRUE(state.pointerPresent);
  EXPECT_FALSE(state.pointerPressed);
  // A mouse pixel stands for its centre: x is 10 + 0.5 and y is 100 - 0 - 0.5 = 99.5.
  EXPECT_EQ(state.pointerPosition, (Vector2{10.5f, 99.5f}));

  ASSERT_TRUE(input.Take(Mouse(SDL_MOUSEBUTTONDOWN, 20, 99)));
  state = input.BeginFrame();
  EXPECT_TRUE(state.pointerPressed);
  EXPECT_EQ(state.pointerPosition, (Vector2{20.5f, 0.5f}));

  ASSERT_TRUE(input.Take(Mouse(SDL_MOUSEBUTTONDOWN, 30, 30, 0, SDL_BUTTON_RIGHT)));
  ASSERT_TRUE(input.Take(Mouse(SDL_MOUSEBUTTONUP, 30, 30, 0, SDL_BUTTON_RIGHT)));
  EXPECT_TRUE(input.BeginFrame().pointerPressed) << "other buttons leave the primary press alone";

  ASSERT_TRUE(input.Take(Mouse(SDL_MOUSEBUTTONUP, 20, 99)));
  EXPECT_FALSE(input.BeginFrame().pointerPressed);
}

// A press and a release taken in the same frame would cancel out and the click would be lost. The
// second change is therefore refused until BeginFrame has reported the first, and the test then
// offers it again.
TEST(WindowInputTest, AClickWithinOneFrameStillReachesTwoFrames) {
  WindowInput input(WindowWidth, WindowHeight);
  ASSERT_TRUE(input.Take(Mouse(SDL_MOUSEBUTTONDOWN, 5, 5)));
  EXPECT_FALSE(input.Take(Mouse(SDL_MOUSEBUTTONUP, 5, 5)));
  EXPECT_TRUE(input.BeginFrame().pointerPressed);
  ASSERT_TRUE(input.Take(Mouse(SDL_MOUSEBUTTONUP, 5, 5)));
  EXPECT_FALSE(input.Take(Mouse(SDL_MOUSEBUTTONDOWN, 5, 5))) << "and a release followed by a press";
  EXPECT_FALSE(input.BeginFrame().pointerPressed);
  ASSERT_TRUE(input.Take(Mouse(SDL_MOUSEBUTTONDOWN, 5, 5)));
  EXPECT_TRUE(input.BeginFrame().pointerPressed);
}

TEST(WindowInputTest, TheFirstFingerIsThePrimaryPointerAndTheOthersAreTouches) {
  WindowInput input(WindowWidth, WindowHeight);
  ASSERT_TRUE(input.Take(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f)));
  // The mouse events SDL makes up from a touch would count it twice.
  ASSERT_TRUE(input.Take(Mouse(SDL_MOUSEBUTTONDOWN, 150, 10, SDL_TOUCH_MOUSEID)));
  ASSERT_TRUE(input.Take(Mouse(SDL_MOUSEMOTION, 150, 10, SDL_TOUCH_MOUSEID)));
  ASSERT_TRUE(input.Take(Finger(SDL_FINGERDOWN, 8, 0.1f, 0.9f)));
  InputState state = input.BeginFrame();
  EXPECT_TRUE(state.pointerPressed);
  // Finger 7 is at 0.5 * 200 = 100 and 100 - 0.25 * 100 = 75. Fractions get no half-pixel shift,
  // unlike mouse pixels.
  EXPECT_EQ(state.pointerPosition, (Vector2{100.0f, 75.0f}));
  ASSERT_EQ(state.otherTouches.size(), 1u);
  EXPECT_EQ(state.otherTouches[0].fingerId, 8);
  EXPECT_EQ(state.otherTouches[0].position, (Vector2{20.0f, 10.0f}));

  ASSERT_TRUE(input.Take(Finger(SDL_FINGERMOTION, 7, 1.0f, 1.0f)));
  ASSERT_TRUE(input.Take(Finger(SDL_FINGERUP, 8, 0.1f, 0.9f)));
  state = input.BeginFrame();
  EXPECT_EQ(state.pointerPosition, (Vector2{200.0f, 0.0f}));
  EXPECT_TRUE(state.otherTouches.empty());

  // Finger 8 has lifted already, so this leaves no finger down and the next one to land becomes
  // primary.
  ASSERT_TRUE(input.Take(Finger(SDL_FINGERUP, 7, 1.0f, 1.0f)));
  EXPECT_FALSE(input.BeginFrame().pointerPressed);
  ASSERT_TRUE(input.Take(Finger(SDL_FINGERDOWN, 9, 0.0f, 0.0f)));
  EXPECT_TRUE(input.BeginFrame().pointerPressed) << "a new first finger after the last one lifted";
}

TEST(WindowInputTest, EscapeAndTheAndroidBackKeyAreTheBackKeyForOneFrame) {
  struct Case {
    SDL_Event event;
    bool backKey;
  };
  for (const auto& [event, backKey] : {Case{Key(SDL_SCANCODE_ESCAPE), true}, Case{Key(SDL_SCANCODE_AC_BACK), true},
                                       Case{Key(SDL_SCANCODE_ESCAPE, 1), false}, Case{Key(SDL_SCANCODE_B), false}}) {
    SCOPED_TRACE(event.key.keysym.scancode);
    WindowInput input(WindowWidth, WindowHeight);
    // Take consumes keys without a meaning here as well, so true says nothing about the back key.
    ASSERT_TRUE(input.Take(event));
    EXPECT_EQ(input.BeginFrame().backKeyDown, backKey);
    // The back key is reported by one BeginFrame and is gone in the next without any key-up event.
    EXPECT_FALSE(input.BeginFrame().backKeyDown);
  }
}

}  // namespace
}  // namespace Engine::Backend
