/*
 * Checks the frame rate display by running an application on a scripted clock, so that each frame
 * has a known length and the exact text can be predicted. The widget gets its text and reset
 * button from the fixture, and the tests change the list of frame lengths, run frames and compare
 * the text with Details. The rounding helper is tested separately with plain values.
 */
#include "src/landing/widgets/debug_widget.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "platform/engine/core/application.h"
#include "platform/engine/core/clock.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/text.h"

namespace Tabula::Debug::Delivery {
namespace {

// Exact halves go to the even side (58.5 to 58, 59.5 to 60), and 1e12, too large for 32 bits, is
// held at the largest value, 2147483647.
TEST(RoundHalfToEvenTest, HalvesGoToTheEvenNeighbour) {
  const struct {
    float value;
    std::int32_t rounded;
  } cases[] = {{59.5f, 60}, {58.5f, 58}, {60.0f, 60},  {59.49f, 59}, {58.51f, 59},
               {0.5f, 0},   {1.5f, 2},   {2.5f, 2},    {-2.5f, -2},  {1e12f, 2147483647}};
  for (const auto& c : cases) EXPECT_EQ(RoundHalfToEven(c.value), c.rounded) << c.value;
}

// Frame lengths from a list; the last one repeats.
class ScriptedClock final : public Engine::IClock {
 public:
  explicit ScriptedClock(std::deque<float>& deltas) : deltas_(deltas) {}
  // Ignores its argument and never waits, so a quarter of a second of frames passes at once.
  Engine::FrameTick NextFrame(int) override {
    const float delta = deltas_.front();
    // The last entry has to stay, because front() on an empty deque is undefined.
    if (deltas_.size() > 1) deltas_.pop_front();
    now_ += delta;
    return {now_, delta};
  }
  double Now() const override { return now_; }

 private:
  std::deque<float>& deltas_;
  double now_ = 0.0;
};

std::string Details(int fps, int min, int max) {
  return "FPS Details\n  - FPS: " + std::to_string(fps) + "\n  - Min: " + std::to_string(min) +
         "\n  - Max: " + std::to_string(max) + "\n\n";
}

class DebugWidgetTest : public ::testing::Test {
 protected:
  DebugWidgetTest() {
    auto& root = application.scene().CreateRoot("DebugWidget");
    text = root.AddChild("fpsDetails").AddComponent<Engine::UI::Text>();
    reset = root.AddChild("resetButton").AddComponent<Engine::UI::Button>();
    root.AddComponent<DebugWidget>(text, reset);
  }

  // Declared before the application, whose clock keeps a reference to it; assigning a new list
  // therefore changes the frames still to come.
  std::deque<float> deltas{1.0f / 60.0f};
  Engine::Application application{std::make_unique<ScriptedClock>(deltas)};
  std::shared_ptr<Engine::UI::Text> text;
  std::shared_ptr<Engine::UI::Button> reset;
};

TEST_F(DebugWidgetTest, AtASteadySixtyFramesTheTextIsRewrittenEveryQuarterSecond) {
  // 14 / 60 = 0.233 s falls short of the quarter second; one more frame reaches 0.25 s.
  application.RunFrames(14);
  EXPECT_EQ(text->text(), "");
  application.RunFrames(1);
  EXPECT_EQ(text->text(), Details(60, 60, 60));
}

TEST_F(DebugWidgetTest, MinAndMaxFollowTheFramesAndStartOverOnReset) {
  deltas = {1.0f / 60.0f, 1.0f / 30.0f, 1.0f / 120.0f, 1.0f / 60.0f};
  // These frames add up to about 0.258 s and pass 0.25 s only on the fifteenth. Their average rate
  // would be about 58, so the expected 60 is not a plain average.
  application.RunFrames(15);
  EXPECT_EQ(text->text(), Details(60, 30, 120));

  reset->onClick.Raise();
  // Only the 1/60 entry is left in the list, so a 30 or 120 in the text could only come from
  // before the reset.
  application.RunFrames(15);
  EXPECT_EQ(text->text(), Details(60, 60, 60));
}

}  // namespace
}  // namespace Tabula::Debug::Delivery
