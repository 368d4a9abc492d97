/*
 * Feeds hand-made device states to the input layer, one BeginFrame per frame, and checks what the
 * queries answer for that frame. Presses and releases are changes from one frame to the next, so
 * the rows of a table depend on their order. A longer table follows which side, engine or native
 * view, owns a press while a view opens and closes. The last test covers the screen's size and
 * safe area.
 */
#include "platform/engine/input/input.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/input/screen.h"
#include "platform/engine/system/exceptions.h"

#include <string>

namespace Engine {
namespace {

// Input is reached through static calls, so a press left over from one test could read as held in
// the next; hence the reset on both sides.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { Input::Reset(); }
  void TearDown() override { Input::Reset(); }
};

TEST_F(InputTest, PressAndReleaseShowForExactlyOneFrameEach) {
  struct Frame {
    bool present;
    bool pressed;
    // What the three button queries must answer; the two fields above are what the device reports.
    bool held, down, up;
  };
  // The second row is a press because the first was not pressed, the third is the same press
  // merely held, and the fourth is its release.
  const Frame frames[] = {
      {true, false, false, false, false},
      {true, true, true, true, false},
      {true, true, true, false, false},
      {true, false, false, false, true},
      {true, false, false, false, false},
      {true, true, true, true, false},
      // The device going away while pressed is a release.
      {false, true, false, false, true},
  };
  int index = 0;
  for (const auto& frame : frames) {
    Input::BeginFrame(InputState{frame.present, frame.pressed, Vector2{10, 20}, {}, false});
    EXPECT_EQ(Input::GetMouseButton(0), frame.held) << "frame " << index;
    EXPECT_EQ(Input::GetMouseButtonDown(0), frame.down) << "frame " << index;
    EXPECT_EQ(Input::GetMouseButtonUp(0), frame.up) << "frame " << index;
    EXPECT_FALSE(Input::GetMouseButton(1));
    ++index;
  }
}

TEST_F(InputTest, PrimaryPointerIsTouchZeroOnlyWhilePressed) {
  // A finger away from the pointer. Unpressed, the pointer is not listed and this touch has index
  // 0; pressed, the pointer takes index 0 and moves it to 1.
  const std::vector<Touch> others{{3, Vector2{500, 600}}};
  Input::BeginFrame(InputState{true, false, Vector2{10, 20}, others, false});
  ASSERT_EQ(Input::touchCount(), 1u);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);

  Input::BeginFrame(InputState{true, true, Vector2{10, 20}, others, false});
  ASSERT_EQ(Input::touchCount(), 2u);
  EXPECT_EQ(Input::GetTouch(0).position, (Vector2{10, 20}));
  EXPECT_EQ(Input::GetTouch(1).position, (Vector2{500, 600}));
  try {
    // Two touches are listed, so 2 is the first index out of range.
    Input::GetTouch(2);
    FAIL() << "no exception";
  } catch (const ArgumentOutOfRangeException& error) {
    EXPECT_EQ(error.ParamName(), "index");
  }
}

TEST_F(InputTest, AbsentPointerSitsAtTheOriginAndBackKeyIsPerFrame) {
  // The state carries a position of 10, 20, but without a pointer it must be ignored.
  Input::BeginFrame(InputState{false, false, Vector2{10, 20}, {}, true});
  EXPECT_EQ(Input::mousePosition(), (Vector2{0, 0}));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  Input::BeginFrame(InputState{true, false, Vector2{10, 20}, {}, false});
  EXPECT_EQ(Input::mousePosition(), (Vector2{10, 20}));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
}

TEST_F(InputTest, NativeViewsTakeThePointerAndTheBackKeyWhileShown) {
  // One frame: what the devices do, whether a native view opens (+) or closes (-) before it, and
  // what the engine and the native views then see ("d" down, "h" held, "u" up, "b" back key).
  struct Frame {
    const char* note;
    char view;
    bool pressed;
    float x;
    bool back;
    const char* engine;
    const char* native;
  };
  const Frame frames[] = {
      {"a stroke on the engine", ' ', true, 10, false, "d", ""},
      {"", ' ', true, 20, false, "h", ""},
      {"a view appears mid-stroke: the engine sees a lift", '+', true, 30, false, "u", ""},
      {"the rest of that press is nobody's", ' ', true, 40, true, "", "b"},
      {"", ' ', false, 50, false, "", ""},
      {"a press while it is shown", ' ', true, 60, false, "", "d"},
      {"the view goes; its press stays its own", '-', true, 70, false, "", "h"},
      {"", ' ', false, 80, true, "b", ""},
      {"the engine has the next press", ' ', true, 90, false, "d", ""},
  };
  NativeViews::Id view = 0;
  float engineX = 0;
  for (const auto& frame : frames) {
    SCOPED_TRACE(std::string(frame.note) + " at x " + std::to_string(frame.x));
    // The view changes before BeginFrame, so the change counts for this very frame: the row at x
    // 30 already reads as a lift although the device is still pressed.
    if (frame.view == '+') view = NativeViews::Open();
    if (frame.view == '-') NativeViews::Close(view);
    Input::BeginFrame(InputState{true, frame.pressed, Vector2{frame.x, 5}, {}, frame.back});
    // Held is noted only when the press is not new, so a first frame gives "d" and not "dh".
    std::string engine = std::string(Input::GetMouseButtonDown(0) ? "d" : "") +
                         (Input::GetMouseButton(0) && !Input::GetMouseButtonDown(0) ? "h" : "") +
                         (Input::GetMouseButtonUp(0) ? "u" : "") + (Input::GetKeyDown(KeyCode::Escape) ? "b" : "");
    // Releases are not noted for the native side, so its rows at x 50 and x 80 expect nothing of
    // the pointer.
    std::string native = std::string(NativeInput::GetMouseButtonDown(0) ? "d" : "") +
                         (NativeInput::GetMouseButton(0) && !NativeInput::GetMouseButtonDown(0) ? "h" : "") +
                         (NativeInput::GetKeyDown(KeyCode::Escape) ? "b" : "");
    EXPECT_EQ(engine, frame.engine);
    EXPECT_EQ(native, frame.native);
    // A lift does not move the engine's pointer: from x 30 to x 70 it stays at 20, and the back
    // key's row brings it to 80.
    if (!engine.empty() && engine != "u") engineX = frame.x;
    EXPECT_EQ(Input::mousePosition().x, engineX) << "the engine's pointer stays where it last saw it";
    // With the back key alone, at x 40, the press belongs to neither side and the native position
    // is not compared.
    if (!native.empty() && native != "b") {
      EXPECT_EQ(NativeInput::mousePosition().x, frame.x);
    }
  }
  // The row marked '-' has already closed this id, so this is the second close.
  NativeViews::Close(view);
  EXPECT_FALSE(NativeViews::anyShown()) << "closing twice is harmless";
}

TEST(ScreenTest, SafeAreaFollowsTheScreenUntilSetAndEmptySizesAreRefused) {
  Screen::Reset();
  Screen::SetSize(800, 1600);
  Rect area = Screen::safeArea();
  EXPECT_EQ(area.width, 800.0f);
  EXPECT_EQ(area.height, 1600.0f);

  // An area set explicitly survives a resize: its height stays 1500 on a screen now 1700 high,
  // until it is cleared.
  Screen::SetSafeArea(Rect{0, 50, 800, 1500});
  Screen::SetSize(900, 1700);
  EXPECT_EQ(Screen::safeArea().y, 50.0f);
  EXPECT_EQ(Screen::safeArea().height, 1500.0f);
  Screen::ClearSafeArea();
  EXPECT_EQ(Screen::safeArea().height, 1700.0f);

  EXPECT_THROW(Screen::SetSize(0, 100), ArgumentException);
  // The refused size must leave the previous one in place.
  EXPECT_EQ(Screen::width(), 900);
  Screen::Reset();
}

}  // namespace
}  // namespace Engine
