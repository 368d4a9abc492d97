/*
 * Records the callbacks of components and of the render phase in one journal to fix their order
 * within a frame. A frame runs Start and Update, then posted reactive work, then the destroy
 * queue, then LateUpdate and last the rendering. The tests set up a scene, empty the journal to
 * drop the setup callbacks, run frames and compare what was added. StartScene and EndRun are
 * checked the same way.
 */
#include "platform/engine/core/application.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/reactive/main_thread_dispatcher.h"
#include "tests/platform/engine/core/lifecycle_recorder.h"
#include "tests/support/frame_stepper.h"

namespace Engine {
namespace {

using Testing::LifecycleRecorder;
using ::testing::ElementsAre;

// The journal is declared before the stepper, so it is destroyed after it and outlives the
// recorders that write to it.
class FrameLoopTest : public ::testing::Test {
 protected:
  // Returns the entries so far and leaves the journal empty, so each check sees only what came
  // after the previous one.
  std::vector<std::string> TakeJournal() { return std::exchange(journal, {}); }
  std::shared_ptr<LifecycleRecorder> Record(GameObject& object, const std::string& label) {
    return object.AddComponent<LifecycleRecorder>(journal, label);
  }
  Scene& scene() { return frames.application().scene(); }

  std::vector<std::string> journal;
  Orvane::Testing::FrameStepper frames;
};

TEST_F(FrameLoopTest, LateUpdateComesAfterTheReactiveWorkAndTheDestroyQueueAndBeforeRendering) {
  auto& root = scene().CreateRoot("root");
  auto first = Record(root, "first");
  auto& doomed = root.AddChild("doomed");
  Record(doomed, "doomed");
  frames.application().SetRenderPhase([this] { journal.push_back("render"); });
  TakeJournal();
  frames.Frames(1);
  EXPECT_THAT(TakeJournal(), ElementsAre("first.Start", "first.Update", "doomed.Start", "doomed.Update",
                                         "first.LateUpdate", "doomed.LateUpdate", "render"));

  // Both requests are made during Update but take effect later. The doomed object still gets its
  // own Update in this frame, then the posted entry runs, and it is torn down before LateUpdate
  // could reach it.
  first->onUpdate = [&] {
    Rx::MainThreadDispatcher::Post([this] { journal.push_back("posted"); });
    scene().Destroy(doomed);
  };
  frames.Frames(1);
  EXPECT_THAT(TakeJournal(), ElementsAre("first.Update", "doomed.Update", "posted", "doomed.OnDisable",
                                         "doomed.OnDestroy", "first.LateUpdate", "render"));
}

TEST_F(FrameLoopTest, StartingTheSceneStartsWhatIsActiveAndWhatThatActivatesThenLaysOutWithoutAFrame) {
  auto& root = scene().CreateRoot("root");
  auto opener = Record(root, "opener");
  auto& screen = root.AddChild("screen");
  Record(screen, "screen");
  screen.SetActive(false);
  // The screen becomes active in the middle of the start pass and must still be started by that
  // same pass.
  opener->onStart = [&] { screen.SetActive(true); };
  frames.application().SetRenderPhase([this] { journal.push_back("render"); });
  TakeJournal();

  // Starting runs Start and LateUpdate but neither Update nor rendering. The frame after it must
  // not call Start again.
  frames.application().StartScene();
  EXPECT_THAT(TakeJournal(), ElementsAre("opener.Start", "screen.OnEnable", "screen.Start",
                                         "opener.LateUpdate", "screen.LateUpdate"));
  frames.Frames(1);
  EXPECT_THAT(TakeJournal(), ElementsAre("opener.Update", "screen.Update", "opener.LateUpdate",
                                         "screen.LateUpdate", "render"));
}

TEST_F(FrameLoopTest, LateUpdateReachesOnlyStartedActiveEnabledComponents) {
  auto& root = scene().CreateRoot("root");
  auto spawner = Record(root, "spawner");
  Record(root.AddChild("hidden"), "hidden")->gameObject()->SetActive(false);
  Record(root, "disabled")->SetEnabled(false);
  // Lets the spawner get its Start out of the way before the journal is checked.
  frames.Frames(1);
  TakeJournal();

  // Made during Update: not started yet, so no LateUpdate this frame. Made during LateUpdate: the
  // walk has its list already.
  bool spawnedInUpdate = false;
  bool spawnedInLateUpdate = false;
  spawner->onUpdate = [&] {
    // std::exchange returns the old flag and sets it, so the object is made in the first call
    // only.
    if (!std::exchange(spawnedInUpdate, true)) Record(root.AddChild("fromUpdate"), "fromUpdate");
  };
  spawner->onLateUpdate = [&] {
    if (!std::exchange(spawnedInLateUpdate, true)) Record(root.AddChild("fromLateUpdate"), "fromLateUpdate");
  };
  frames.Frames(1);
  EXPECT_THAT(TakeJournal(), ElementsAre("spawner.Update", "fromUpdate.Awake", "fromUpdate.OnEnable",
                                         "spawner.LateUpdate", "fromLateUpdate.Awake", "fromLateUpdate.OnEnable"));
  // Both new objects now get Start, Update and LateUpdate, in the order in which they were added
  // to the root.
  frames.Frames(1);
  EXPECT_THAT(TakeJournal(),
              ElementsAre("spawner.Update", "fromUpdate.Start", "fromUpdate.Update", "fromLateUpdate.Start",
                          "fromLateUpdate.Update", "spawner.LateUpdate", "fromUpdate.LateUpdate",
                          "fromLateUpdate.LateUpdate"));
}

TEST_F(FrameLoopTest, TheEndOfARunReachesTheActiveEnabledComponentsOnceWhileTheSceneIsWhole) {
  auto& root = scene().CreateRoot("root");
  Record(root, "shown");
  Record(root.AddChild("hidden"), "hidden")->gameObject()->SetActive(false);
  Record(root, "disabled")->SetEnabled(false);
  frames.Frames(1);
  TakeJournal();

  frames.application().EndRun();
  // The second call must add nothing to the journal.
  frames.application().EndRun();
  EXPECT_THAT(TakeJournal(), ElementsAre("shown.OnApplicationQuit"));
}

}  // namespace
}  // namespace Engine
