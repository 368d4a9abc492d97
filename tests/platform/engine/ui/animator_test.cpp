/*
 * Runs small state machines through an Animator in a real scene, with a clock that the tests
 * advance by hand. States write their name and normalised time into a journal when applied, so
 * comparing the journal checks both the order of states and the frames in which nothing is
 * applied. Parameters set between frames take effect at the next Frame call. The last test needs
 * no scene: it checks that a controller refuses faulty definitions while it is being built.
 */
#include "platform/engine/ui/animator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/scene.h"
#include "platform/engine/core/time.h"
#include "platform/engine/system/exceptions.h"
#include "platform/engine/system/log.h"
#include "platform/engine/system/to_text.h"

namespace Engine::UI {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Controller = AnimatorController;

class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() { Time::Reset(); }
  ~AnimatorTest() override {
    // The states' callbacks write to the journal, which is declared after the scene and so
    // destroyed before it. Clearing the scene here ends the animators while the journal still
    // exists. The clock is static and would otherwise carry over into the next test.
    scene.DestroyAll();
    Time::Reset();
  }

  // A state whose apply writes "<name>@<normalised time>" into the journal.
  Controller::State Recorded(const std::string& name, float duration, bool loop = false) {
    return Controller::State{name, duration, [this, name](float t) { journal.push_back(name + "@" + ToText(t)); },
                             loop};
  }

  // SetController enters the first state added and applies it at once, so the journal holds an
  // entry before the first frame.
  std::shared_ptr<Animator> Play(std::shared_ptr<Controller> controller) {
    auto animator = scene.CreateRoot("panel").AddComponent<Animator>();
    animator->SetController(std::move(controller));
    return animator;
  }

  void Frame(float delta) {
    // The clock has to move before the update, because the animator takes its step from it.
    Time::BeginFrame(Time::realtimeSinceStartup() + delta, delta);
    scene.Update();
  }

  std::vector<std::string> TakeJournal() { return std::exchange(journal, {}); }

  Scene scene;
  std::vector<std::string> journal;
};

TEST_F(AnimatorTest, BoolParameterMovesBetweenStatesThatSettleAtTheirEnd) {
  auto controller = std::make_shared<Controller>();
  controller->AddBool("opened");
  controller->AddState(Recorded("Closed", 0.5f));
  controller->AddState(Recorded("Open", 0.5f));
  controller->AddTransition({"Closed", "Open", {{"opened", true}}, {}});
  controller->AddTransition({"Open", "Closed", {{"opened", false}}, {}});
  auto animator = Play(controller);
  EXPECT_THAT(TakeJournal(), ElementsAre("Closed@0"));

  animator->SetBool("opened", true);
  EXPECT_TRUE(animator->GetBool("opened"));
  // The old state is advanced before its transitions are tried: Closed reaches 0.25 / 0.5 = 0.5,
  // then Open is entered at 0 in the same frame. Open later gets to 0.75 s of 0.5 s, is held at 1
  // and applies nothing in the frame after that.
  Frame(0.25f);
  EXPECT_EQ(animator->currentStateName(), "Open");
  Frame(0.25f);
  Frame(0.5f);
  Frame(0.25f);
  EXPECT_THAT(TakeJournal(), ElementsAre("Closed@0.5", "Open@0", "Open@0.5", "Open@1"));

  animator->SetBool("opened", false);
  Frame(0.25f);
  EXPECT_EQ(animator->currentStateName(), "Closed");
  EXPECT_THAT(TakeJournal(), ElementsAre("Closed@0"));
}

TEST_F(AnimatorTest, LoopingStateWrapsItsTime) {
  auto controller = std::make_shared<Controller>();
  controller->AddState(Recorded("Spin", 1.0f, true));
  Play(controller);
  Frame(0.75f);
  // 1.5 s into a loop of 1 s wraps to 0.5 instead of stopping at 1.
  Frame(0.75f);
  EXPECT_THAT(TakeJournal(), ElementsAre("Spin@0", "Spin@0.75", "Spin@0.5"));
}

class AnimatorExitTest : public AnimatorTest {
 protected:
  AnimatorExitTest() {
    auto controller = std::make_shared<Controller>();
    controller->AddTrigger("close");
    controller->AddState(Recorded("Open", 0.0f));
    controller->AddState(Recorded("Closing", 0.5f));
    controller->AddTransition({"Open", "Closing", {{"close", true}}, {}});
    // This transition has no condition; its last field lets it fire once Closing has reached
    // normalised time 1.
    controller->AddTransition({"Closing", std::string(Controller::Exit), {}, 1.0f});
    animator = Play(controller);
    animator->OnStateMachineExit.Subscribe([this] { ++exits; });
    // Drops the entry written on entering Open, so the tests see just what follows.
    TakeJournal();
  }

  std::shared_ptr<Animator> animator;
  int exits = 0;
};

TEST_F(AnimatorExitTest, TriggerToExitNotifiesOnceAndEntersAgain) {
  Frame(0.25f);
  animator->SetTrigger("close");
  Frame(0.25f);
  Frame(0.25f);
  EXPECT_EQ(exits, 0);
  // Closing ends, the exit is notified and Open is entered again within this one frame. Open has
  // no duration and is applied straight at 1. The ten idle frames below would reach a second exit
  // if the trigger were still set after its use.
  Frame(0.25f);
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(animator->currentStateName(), "Open");
  for (int frame = 0; frame < 10; ++frame) Frame(0.25f);
  EXPECT_EQ(exits, 1);
  EXPECT_THAT(TakeJournal(), ElementsAre("Closing@0", "Closing@0.5", "Closing@1", "Open@1"));
}

TEST_F(AnimatorExitTest, HidingAtTheExitDropsATriggerFiredAgainMeanwhile) {
  // Hides the object from inside the notification, while the animator is still in its update.
  animator->OnStateMachineExit.Subscribe([this] { animator->gameObject()->SetActive(false); });
  animator->SetTrigger("close");
  Frame(0.25f);
  animator->SetTrigger("close");  // pressed again while closing
  Frame(0.5f);
  EXPECT_EQ(exits, 1);
  EXPECT_FALSE(animator->gameObject()->activeSelf());

  animator->gameObject()->SetActive(true);
  EXPECT_EQ(animator->currentStateName(), "Open");
  // Ten frames make 2.5 s, enough to close again and raise exits to 2 if the second press had
  // survived the hiding.
  for (int frame = 0; frame < 10; ++frame) Frame(0.25f);
  EXPECT_EQ(exits, 1);
}

TEST_F(AnimatorTest, UnknownParametersAreReportedAndIgnored) {
  auto controller = std::make_shared<Controller>();
  controller->AddBool("opened");
  controller->AddTrigger("close");
  auto animator = Play(controller);
  LogCapture log;
  // The name exists, but as a trigger; the bool calls look for a bool and report it as missing.
  // GetBool below warns too and returns false, which accounts for the third message.
  animator->SetBool("close", true);
  animator->SetTrigger("missing");
  EXPECT_FALSE(animator->GetBool("close"));
  EXPECT_THAT(log.Messages(LogLevel::Warning),
              ElementsAre("Parameter 'close' does not exist.", "Parameter 'missing' does not exist.",
                          "Parameter 'close' does not exist."));
}

TEST(AnimatorControllerTest, RefusesMachinesThatCannotRun) {
  auto build = [] {
    Controller controller;
    controller.AddBool("opened");
    controller.AddTrigger("close");
    controller.AddState({"Open", 1.0f, {}, false});
    return controller;
  };
  const std::vector<std::pair<const char*, std::function<void(Controller&)>>> faults{
      {"duplicate state",
       [](Controller& c) {
         c.AddState({"Open", 1.0f, {}, false});
       }},
      {"reserved state name",
       [](Controller& c) {
         // Transitions name Controller::Exit as a target without a state behind it, so a state may
         // not take the reserved name.
         c.AddState({"Exit", 1.0f, {}, false});
       }},
      {"duplicate parameter", [](Controller& c) { c.AddTrigger("opened"); }},
      {"unknown source",
       [](Controller& c) {
         c.AddTransition({"Shut", "Open", {{"opened", true}}, {}});
       }},
      {"unknown target",
       [](Controller& c) {
         c.AddTransition({"Open", "Shut", {{"opened", true}}, {}});
       }},
      {"unknown parameter",
       [](Controller& c) {
         c.AddTransition({"Open", "Open", {{"shown", true}}, {}});
       }},
      {"trigger required unset",
       [](Controller& c) {
         // A trigger can be required only as set.
         c.AddTransition({"Open", "Open", {{"close", false}}, {}});
       }},
      {"unguarded",
       [](Controller& c) {
         // With neither a condition nor an exit time, nothing would hold the transition back.
         c.AddTransition({"Open", std::string(Controller::Exit), {}, {}});
       }},
  };
  for (const auto& [name, fault] : faults) {
    Controller controller = build();
    EXPECT_THROW(fault(controller), ArgumentException) << name;
    // A refused transition must not be left behind in the list.
    EXPECT_TRUE(controller.transitions().empty()) << name;
  }
}

}  // namespace
}  // namespace Engine::UI
