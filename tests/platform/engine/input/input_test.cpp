#include "platform/engine/input/input.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/input/screen.h"
#include "platform/engine/system/exceptions.h"

namespace Engine {
namespace {

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { Input::Reset(); }
  void TearDown() override { Input::Reset(); }
};

TEST_F(InputTest, PressAndReleaseShowForExactlyOneFrameEach) {
  struct Frame {
    bool present;
    bool pressed;
    bool held, down, up;
  };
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
  const std::vector<Touch> others{{3, Vector2{500, 600}}};
  Input::BeginFrame(InputState{true, false, Vector2{10, 20}, others, false});
  ASSERT_EQ(Input::touchCount(), 1u);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);

  Input::BeginFrame(InputState{true, true, Vector2{10, 20}, others, false});
  ASSERT_EQ(Input::touchCount(), 2u);
  EXPECT_EQ(Input::GetTouch(0).position, (Vector2{10, 20}));
  EXPECT_EQ(Input::GetTouch(1).position, (Vector2{500, 600}));
  try {
    Input::GetTouch(2);
    FAIL() << "no exception";
  } catch (const ArgumentOutOfRangeException& error) {
    EXPECT_EQ(error.ParamName(), "index");
  }
}

TEST_F(InputTest, AbsentPointerSitsAtTheOriginAndBackKeyIsPerFrame) {
  Input::BeginFrame(InputState{false, false, Vector2{10, 20}, {}, true});
  EXPECT_EQ(Input::mousePosition(), (Vector2{0, 0}));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  Input::BeginFrame(InputState{true, false, Vector2{10, 20}, {}, false});
  EXPECT_EQ(Input::mousePosition(), (Vector2{10, 20}));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
}

TEST(ScreenTest, SafeAreaFollowsTheScreenUntilSetAndEmptySizesAreRefused) {
  Screen::Reset();
  Screen::SetSize(800, 1600);
  Rect area = Screen::safeArea();
  EXPECT_EQ(area.width, 800.0f);
  EXPECT_EQ(area.height, 1600.0f);

  Screen::SetSafeArea(Rect{0, 50, 800, 1500});
  Screen::SetSize(900, 1700);
  EXPECT_EQ(Screen::safeArea().y, 50.0f);
  EXPECT_EQ(Screen::safeArea().height, 1500.0f);
  Screen::ClearSafeArea();
  EXPECT_EQ(Screen::safeArea().height, 1700.0f);

  EXPECT_THROW(Screen::SetSize(0, 100), ArgumentException);
  EXPECT_EQ(Screen::width(), 900);
  Screen::Reset();
}

}  // namespace
}  // namespace Engine
