/*
 * Checks when a scene calls the hooks of its components, and how objects are found, moved and
 * destroyed. The lifecycle tests attach recorders that write each call into a shared journal, run
 * frames, and compare the journal with the exact sequence expected. A frame is a walk of updates
 * followed by the destroy queue, so destruction asked for during the walk shows at its end. The
 * later tests look at component lookups and at the tree itself, one of them by comparing random
 * changes with a simple definition.
 */
#include "platform/engine/core/game_object.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/engine/core/scene.h"
#include "platform/engine/system/exceptions.h"
#include "platform/engine/system/log.h"
#include "tests/platform/engine/core/lifecycle_recorder.h"

namespace Engine {
namespace {

using Testing::LifecycleRecorder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class LifecycleTest : public ::testing::Test {
 protected:
  // Empties the journal as it returns it, so each check sees the calls made since the one before.
  // Tests also call it without looking at the result, to drop the events of their setup.
  std::vector<std::string> TakeJournal() { return std::exchange(journal, {}); }
  std::shared_ptr<LifecycleRecorder> Record(GameObject& object, const std::string& label) {
    return object.AddComponent<LifecycleRecorder>(journal, label);
  }
  // The queue has to come after Update, as it is not processed during a walk. LateUpdate is not
  // part of this; the test that needs it calls it itself.
  void Frame() {
    scene.Update();
    scene.ProcessDestroyQueue();
  }

  // Declared before the scene and thus destroyed after it, because the components in the scene are
  // given a reference to this vector.
  std::vector<std::string> journal;
  Scene scene;
};

TEST_F(LifecycleTest, AwakeAndEnableOnCreationStartBeforeTheFirstUpdate) {
  auto& root = scene.CreateRoot("root");
  Record(root, "a");
  EXPECT_THAT(TakeJournal(), ElementsAre("a.Awake", "a.OnEnable"));
  Frame();
  EXPECT_THAT(TakeJournal(), ElementsAre("a.Start", "a.Update"));
  Frame();
  EXPECT_THAT(TakeJournal(), ElementsAre("a.Update"));
}

TEST_F(LifecycleTest, InactiveObjectWaitsForItsFirstActivation) {
  auto& root = scene.CreateRoot("root");
  // Comes before the recorder is added: on an active object, Awake and OnEnable run as part of
  // adding it.
  root.SetActive(false);
  Record(root, "a");
  Frame();
  EXPECT_THAT(TakeJournal(), IsEmpty());
  root.SetActive(true);
  EXPECT_THAT(TakeJournal(), ElementsAre("a.Awake", "a.OnEnable"));
}

TEST_F(LifecycleTest, ParentDeactivationDisablesChildrenInReverseTreeOrderAndReactivationDoesNotAwakeAgain) {
  auto& root = scene.CreateRoot("root");
  auto& child = root.AddChild("child");
  auto& grandchild = child.AddChild("grandchild");
  Record(root, "root");
  Record(child, "child");
  Record(grandchild, "grandchild");
  Frame();
  TakeJournal();

  // The children go first on the way down and last on the way up. Their own flags are not touched,
  // so activeSelf stays true for the grandchild while activeInHierarchy turns false.
  root.SetActive(false);
  EXPECT_THAT(TakeJournal(), ElementsAre("grandchild.OnDisable", "child.OnDisable", "root.OnDisable"));
  EXPECT_FALSE(grandchild.activeInHierarchy());
  EXPECT_TRUE(grandchild.activeSelf());
  Frame();
  EXPECT_THAT(TakeJournal(), IsEmpty());

  root.SetActive(true);
  EXPECT_THAT(TakeJournal(), ElementsAre("root.OnEnable", "child.OnEnable", "grandchild.OnEnable"));
  Frame();
  EXPECT_THAT(TakeJournal(), ElementsAre("root.Update", "child.Update", "grandchild.Update"));
}

TEST_F(LifecycleTest, AChildThatIsItselfInactiveStaysSilentWhenItsParentToggles) {
  auto& root = scene.CreateRoot("root");
  auto& child = root.AddChild("child");
  // The child's own flag keeps it inactive whatever the parent does, so its recorder does not even
  // get Awake.
  child.SetActive(false);
  Record(child, "child");
  root.SetActive(false);
  root.SetActive(true);
  EXPECT_THAT(TakeJournal(), IsEmpty());
}

TEST_F(LifecycleTest, DisabledComponentIsNotUpdated) {
  auto& root = scene.CreateRoot("root");
  auto recorder = Record(root, "a");
  Frame();
  TakeJournal();
  // OnDisable and OnEnable come at once from SetEnabled. The frame between the two adds nothing,
  // and enabling again brings neither a second Awake nor a second Start.
  recorder->SetEnabled(false);
  Frame();
  recorder->SetEnabled(true);
  EXPECT_THAT(TakeJournal(), ElementsAre("a.OnDisable", "a.OnEnable"));
}

TEST_F(LifecycleTest, DestructionTakesEffectAtTheEndOfTheFrameChildrenFirst) {
  auto& root = scene.CreateRoot("root");
  auto& doomed = root.AddChild("doomed");
  auto& inner = doomed.AddChild("inner");
  Record(doomed, "doomed");
  Record(inner, "inner");
  auto killer = Record(root, "root");
  Frame();
  TakeJournal();

  // Destroy merely queues the object. The root is walked before its child, so doomed and inner
  // still get their Update after this call.
  killer->onUpdate = [&] { scene.Destroy(doomed); };
  scene.Update();
  // Still in the tree and still updated during the frame that destroyed it.
  EXPECT_EQ(root.children().size(), 1u);
  EXPECT_THAT(TakeJournal(), ElementsAre("root.Update", "doomed.Update", "inner.Update"));
  scene.ProcessDestroyQueue();
  // The innermost object is finished, with OnDisable and then OnDestroy, before its parent begins.
  EXPECT_THAT(TakeJournal(), ElementsAre("inner.OnDisable", "inner.OnDestroy", "doomed.OnDisable", "doomed.OnDestroy"));
  EXPECT_TRUE(root.children().empty());
}

TEST_F(LifecycleTest, DestroyingAnObjectTwiceOrItsChildTooTearsEachDownOnce) {
  auto& root = scene.CreateRoot("root");
  auto& child = root.AddChild("child");
  auto recorder = Record(child, "child");
  // Asks again for the same destruction from inside it. Together with the calls below, the child
  // is due directly, through its root, and from its own callback, but its hooks must run once.
  recorder->onDestroy = [&] { scene.Destroy(child); };
  scene.Destroy(child);
  scene.Destroy(root);
  scene.Destroy(root);
  scene.ProcessDestroyQueue();
  EXPECT_THAT(TakeJournal(), ElementsAre("child.Awake", "child.OnEnable", "child.OnDisable", "child.OnDestroy"));
  EXPECT_TRUE(scene.roots().empty());
  // The test's pointer keeps the recorder alive after its object is gone, so it has to report that
  // it is destroyed and no longer name an object.
  EXPECT_TRUE(recorder->destroyed());
  EXPECT_EQ(recorder->gameObject(), nullptr);
}

TEST_F(LifecycleTest, NeverActivatedComponentGetsNoDestroyCallback) {
  auto& root = scene.CreateRoot("root");
  root.SetActive(false);
  Record(root, "a");
  // The component has had no Awake, and so is owed neither OnDisable nor OnDestroy.
  scene.Destroy(root);
  scene.ProcessDestroyQueue();
  EXPECT_THAT(TakeJournal(), IsEmpty());
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsOnTheNextFrame) {
  auto& root = scene.CreateRoot("root");
  auto spawner = Record(root, "spawner");
  Frame();
  TakeJournal();
  bool spawned = false;
  spawner->onUpdate = [&] {
    // Makes the object on the first call alone; without the flag every frame would add another.
    // Awake and OnEnable run inside the walk, but Start and Update wait for the next one.
    if (std::exchange(spawned, true)) return;
    Record(root.AddChild("late"), "late");
  };
  Frame();
  EXPECT_THAT(TakeJournal(), ElementsAre("spawner.Update", "late.Awake", "late.OnEnable"));
  Frame();
  EXPECT_THAT(TakeJournal(), ElementsAre("spawner.Update", "late.Start", "late.Update"));
}

TEST_F(LifecycleTest, ComponentDestroyedByAnotherIsRemovedAfterTheWalk) {
  auto& root = scene.CreateRoot("root");
  auto first = Record(root, "first");
  auto second = Record(root, "second");
  Frame();
  TakeJournal();
  // Destroys a component, not its object. It is later in the same walk and still gets this frame's
  // Update before it is removed.
  first->onUpdate = [&] { scene.Destroy(*second); };
  Frame();
  EXPECT_THAT(TakeJournal(), ElementsAre("first.Update", "second.Update", "second.OnDisable", "second.OnDestroy"));
  EXPECT_EQ(root.GetComponents<LifecycleRecorder>().size(), 1u);
}

TEST_F(LifecycleTest, WalksFollowEveryChangeOfTheTreeBetweenFrames) {
  auto& root = scene.CreateRoot("root");
  auto& a = root.AddChild("a");
  Record(a, "a");
  auto& b = root.AddChild("b");
  auto b1 = Record(b, "b1");
  // Two frames use up the Start calls and let a walk repeat over an unchanged tree, so that each
  // change below meets a settled scene.
  Frame();
  Frame();
  TakeJournal();

  b.SetActive(false);
  Frame();
  EXPECT_THAT(TakeJournal(), ElementsAre("b1.OnDisable", "a.Update"));
  auto& c = root.AddChild("c");
  Record(c, "c");
  Frame();
  // A new component's Start comes directly before its own first Update, not ahead of the whole
  // walk, which is why a.Update stands before c.Start.
  EXPECT_THAT(TakeJournal(), ElementsAre("c.Awake", "c.OnEnable", "a.Update", "c.Start", "c.Update"));
  b.SetActive(true);
  Frame();
  EXPECT_THAT(TakeJournal(), ElementsAre("b1.OnEnable", "a.Update", "b1.Update", "c.Update"));
  // The walk visits a parent before its children, so a now follows c although it was made first.
  a.SetParent(&c);
  Frame();
  EXPECT_THAT(TakeJournal(), ElementsAre("b1.Update", "c.Update", "a.Update"));
  Record(b, "b2");
  Frame();
  EXPECT_THAT(TakeJournal(), ElementsAre("b2.Awake", "b2.OnEnable", "b1.Update", "b2.Start", "b2.Update", "c.Update",
                                         "a.Update"));
  // Called between frames, yet it waits like any other: b1 is updated once more and leaves at the
  // end of that frame.
  scene.Destroy(*b1);
  Frame();
  EXPECT_THAT(TakeJournal(), ElementsAre("b1.Update", "b2.Update", "c.Update", "a.Update", "b1.OnDisable",
                                         "b1.OnDestroy"));
  // Takes a along, which now sits beneath c. The frame after that reaches b2 alone.
  scene.Destroy(c);
  Frame();
  TakeJournal();
  Frame();
  EXPECT_THAT(TakeJournal(), ElementsAre("b2.Update"));
}

// Components that override only some hooks, noting the ones they do.
class StartsOnly : public Component {
 public:
  // The journal is passed in by reference and written to from the hooks, so it has to outlive the
  // component.
  explicit StartsOnly(std::vector<std::string>& journal) : journal(journal) {}
  std::vector<std::string>& journal;

 protected:
  void Start() override { journal.push_back("starts.Start"); }
};

// Inherits Start, so it too notes "starts.Start" once, beside its own Update.
class UpdatesOnly : public StartsOnly {
 public:
  using StartsOnly::StartsOnly;

 protected:
  void Update() override { journal.push_back("updates.Update"); }
};

class LateOnly : public StartsOnly {
 public:
  using StartsOnly::StartsOnly;

 protected:
  void LateUpdate() override { journal.push_back("late.LateUpdate"); }
};

TEST_F(LifecycleTest, ComponentsWithoutAnUpdateOfTheirOwnLeaveTheOthersTheirsEveryFrame) {
  auto& root = scene.CreateRoot("root");
  root.AddComponent<StartsOnly>(journal);
  root.AddComponent<UpdatesOnly>(journal);
  root.AddComponent<LateOnly>(journal);
  for (int frame = 0; frame < 3; ++frame) {
    Frame();
    scene.LateUpdate();
  }
  // The first frame gives three Starts, one for each component, with the Update following the
  // Start of its own component. LateUpdate comes after the whole walk, and frames two and three
  // each leave one Update and one LateUpdate.
  EXPECT_THAT(TakeJournal(), ElementsAre("starts.Start", "starts.Start", "updates.Update", "starts.Start",
                                         "late.LateUpdate", "updates.Update", "late.LateUpdate", "updates.Update",
                                         "late.LateUpdate"));
}

TEST_F(LifecycleTest, TheDestroyQueueWaitsForTheEndOfTheWalk) {
  LogCapture log;
  auto& root = scene.CreateRoot("root");
  auto impatient = Record(root, "impatient");
  auto doomed = Record(root.AddChild("doomed"), "doomed");
  Frame();
  TakeJournal();
  impatient->onUpdate = [&] {
    scene.Destroy(*doomed->gameObject());
    // Called from within the walk, so it is refused with an error and removes nothing: doomed is
    // still updated. The queue is kept, and the call at the end of Frame tears the object down.
    scene.ProcessDestroyQueue();
  };
  Frame();
  EXPECT_THAT(log.Messages(LogLevel::Error),
              ElementsAre("The destroy queue is processed between walks of the scene, not during one"));
  EXPECT_THAT(TakeJournal(), ElementsAre("impatient.Update", "doomed.Update", "doomed.OnDisable", "doomed.OnDestroy"));
}

class SelfHider : public LifecycleRecorder {
 public:
  using LifecycleRecorder::LifecycleRecorder;

 protected:
  void Awake() override {
    LifecycleRecorder::Awake();
    // Hides its object while Awake is still running. OnEnable must then not follow, so the journal
    // holds "hidden.Awake" and no more for it.
    gameObject()->SetActive(false);
  }
};

TEST_F(LifecycleTest, ObjectThatHidesItselfWhenCreatedIsFoundOnlyWithInactiveIncluded) {
  auto& root = scene.CreateRoot("root");
  Record(root.AddChild("visible"), "visible");
  auto& hidden = root.AddChild("hidden");
  hidden.AddComponent<SelfHider>(journal, "hidden");
  EXPECT_THAT(TakeJournal(), ElementsAre("visible.Awake", "visible.OnEnable", "hidden.Awake"));
  EXPECT_FALSE(hidden.activeSelf());
  EXPECT_THAT(scene.FindObjectsOfType<SelfHider>(false), IsEmpty());
  EXPECT_EQ(scene.FindObjectsOfType<SelfHider>(true).size(), 1u);
  // A SelfHider is a LifecycleRecorder as well, so without the filter on inactive objects this
  // would find two.
  EXPECT_EQ(scene.FindObjectsOfType<LifecycleRecorder>(false).size(), 1u);
}

class Tag : public Component {
 public:
  explicit Tag(std::string label) : label(std::move(label)) {}
  std::string label;
};

std::vector<std::string> Labels(const std::vector<std::shared_ptr<Tag>>& tags) {
  std::vector<std::string> labels;
  for (const auto& tag : tags) labels.push_back(tag->label);
  return labels;
}

TEST_F(LifecycleTest, AHookThatThrowsIsLoggedAndTheRestOfTheSceneGoesOn) {
  Engine::LogCapture log;
  auto& root = scene.CreateRoot("root");
  // Holds back Awake until the throwing hooks are in place and b is attached.
  root.SetActive(false);
  auto failing = Record(root, "a");
  failing->onAwake = [] { throw InvalidOperationException("no config"); };
  failing->onUpdate = [] { throw std::runtime_error("bad frame"); };
  Record(root, "b");
  root.SetActive(true);
  Frame();
  Frame();

  // One message for Awake and one for each of the two frames: a component that throws is not
  // switched off and throws again. The journal shows that a still gets OnEnable and Start, and
  // that b misses nothing.
  EXPECT_THAT(log.Messages(LogLevel::Error), ElementsAre("no config", "bad frame", "bad frame"));
  EXPECT_THAT(TakeJournal(), ElementsAre("a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "a.Update",
                                         "b.Start", "b.Update", "a.Update", "b.Update"));
}

// Kinds of component related by inheritance and by an interface.
class Part : public Component {};
class Wheel : public Part {};
class IRolls {
 public:
  virtual ~IRolls() = default;
};
// IRolls is not a Component, so finding a Ball through it needs a cast across the two bases.
class Ball : public Component, public IRolls {};

TEST(GameObjectLookup, LookupsFollowTheComponentsAsTheyComeAndGo) {
  Scene scene;
  auto& object = scene.CreateRoot("object");
  // Asked before there is any Part, so that a remembered "none" would show as soon as one is
  // added.
  EXPECT_EQ(object.GetComponent<Part>(), nullptr);
  auto part = object.AddComponent<Part>();
  EXPECT_EQ(object.GetComponent<Part>(), part);
  auto wheel = object.AddComponent<Wheel>();
  EXPECT_THAT(object.GetComponents<Part>(), ElementsAre(part, wheel));
  EXPECT_EQ(object.FindComponent<Wheel>(), wheel.get());
  auto ball = object.AddComponent<Ball>();
  // The two bases may lie at different addresses within the Ball, so the expected pointer is
  // converted to IRolls first.
  EXPECT_EQ(object.GetComponent<IRolls>().get(), static_cast<IRolls*>(ball.get()));

  scene.Destroy(*part);
  scene.ProcessDestroyQueue();
  // With the first Part gone, the Wheel, which is a Part too, moves up to be the one found.
  EXPECT_EQ(object.GetComponent<Part>(), wheel);

  // More components than a lookup keeps by index.
  std::vector<std::shared_ptr<Ball>> balls{ball};
  while (balls.size() < 70) balls.push_back(object.AddComponent<Ball>());
  EXPECT_EQ(object.GetComponents<IRolls>().size(), 70u);
  // Leaves 69 balls. Removing the Wheel as well takes away the last Part, so that lookup has to go
  // back to null.
  scene.Destroy(*balls.back());
  scene.Destroy(*wheel);
  scene.ProcessDestroyQueue();
  EXPECT_EQ(object.GetComponents<Ball>().size(), 69u);
  EXPECT_EQ(object.GetComponent<Part>(), nullptr);
}

TEST(GameObjectTree, ActivityInTheHierarchyFollowsEveryAncestorThroughTogglesAndMoves) {
  Scene scene;
  // Two roots and eight more nodes, each placed under node index / 2 of the list: n0 and n1 under
  // root, n2 and n3 under other, n4 and n5 under n0, n6 and n7 under n1.
  std::vector<GameObject*> nodes{&scene.CreateRoot("root"), &scene.CreateRoot("other")};
  for (int index = 0; index < 8; ++index)
    nodes.push_back(&nodes[static_cast<std::size_t>(index / 2)]->AddChild("n" + std::to_string(index)));
  // Walks up to the root on every call. It is slow but plain, which makes it the measure for the
  // engine's own answer.
  const auto byDefinition = [](const GameObject& node) {
    for (const GameObject* at = &node; at != nullptr; at = at->parent())
      if (!at->activeSelf()) return false;
    return true;
  };
  // The fixed seed gives the same steps on each run with the same standard library, so the step
  // number in a failure can be followed again.
  std::mt19937 random(7);
  const auto pick = [&] { return nodes[std::uniform_int_distribution<std::size_t>(0, nodes.size() - 1)(random)]; };
  for (int step = 0; step < 400; ++step) {
    GameObject* node = pick();
    if (step % 3 == 0) {
      GameObject* parent = pick();
      // Every third step moves a node: step 3 puts it under the picked parent, step 6 makes it a
      // root. Picks that would place a node under itself or its own descendant are skipped,
      // because SetParent throws on a cycle.
      if (parent != node && !parent->IsDescendantOf(*node)) node->SetParent(step % 2 ? parent : nullptr);
    } else {
      node->SetActive(!node->activeSelf());
    }
    // Looks at all the nodes after each step, since one toggle or move can change a whole subtree.
    for (const GameObject* each : nodes) ASSERT_EQ(each->activeInHierarchy(), byDefinition(*each)) << "step " << step;
  }
}

TEST(GameObjectLookup, ComponentsInChildrenComeInTreeOrder) {
  Scene scene;
  auto& root = scene.CreateRoot("root");
  root.AddComponent<Tag>("root");
  auto& a = root.AddChild("a");
  a.AddComponent<Tag>("a1");
  a.AddComponent<Tag>("a2");
  a.AddChild("a/x").AddComponent<Tag>("ax");
  auto& b = root.AddChild("b");
  b.AddComponent<Tag>("b");
  b.AddChild("b/y").AddComponent<Tag>("by");
  root.AddChild("c").AddComponent<Tag>("c");
  // Hides b and, through it, b/y, whose own flag stays true. Both drop out of the search that
  // leaves inactive objects out.
  b.SetActive(false);

  EXPECT_THAT(Labels(root.GetComponentsInChildren<Tag>(true)), ElementsAre("root", "a1", "a2", "ax", "b", "by", "c"));
  EXPECT_THAT(Labels(root.GetComponentsInChildren<Tag>(false)), ElementsAre("root", "a1", "a2", "ax", "c"));
  // The search upward begins at the object itself, so it gives "by" and not the "b" of the parent.
  EXPECT_EQ(b.Child(0)->GetComponentInParent<Tag>()->label, "by");
  EXPECT_EQ(b.Child(0)->GetComponentInChildren<Tag>(false), nullptr);
  EXPECT_EQ(root.GetComponent<Tag>()->label, "root");
}

TEST(GameObjectTree, ReparentingUnderAnInactiveParentDisablesAndRefusesCycles) {
  std::vector<std::string> journal;
  Scene scene;
  auto& shown = scene.CreateRoot("shown");
  auto& hidden = scene.CreateRoot("hidden");
  hidden.SetActive(false);
  auto& mover = shown.AddChild("mover");
  mover.AddComponent<LifecycleRecorder>(journal, "mover");
  // The move itself brings the OnDisable, with no frame run. Going under an inactive parent counts
  // as being deactivated.
  mover.SetParent(&hidden);
  EXPECT_THAT(journal, ElementsAre("mover.Awake", "mover.OnEnable", "mover.OnDisable"));
  EXPECT_TRUE(shown.children().empty());
  EXPECT_EQ(hidden.Child(0), &mover);
  // The mover is a child of hidden by now, so this would close a ring in the tree.
  EXPECT_THROW(hidden.SetParent(&mover), InvalidOperationException);
}

}  // namespace
}  // namespace Engine
