/*
 * Plays a pointer frame by frame against objects laid out on the screen and checks which handlers
 * the EventSystem calls, and in what order. Recorder components write the events they receive into
 * one shared journal, so the sequence across several objects can be compared as a whole. A test
 * sets the position and pressed state through Down, MoveTo and Up; each runs a full frame of
 * input, scene update and queued destruction.
 */
#include "platform/engine/ui/event_system.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/core/game_object.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/event_handlers.h"
#include "platform/engine/ui/image.h"
#include "tests/platform/engine/ui/ui_fixture.h"

namespace Engine::UI {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Writes "<label>.<event>" into a shared journal for every pointer event it receives.
class PointerRecorder : public Component,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IPointerEnterHandler,
                        public IPointerExitHandler,
                        public IPointerMoveHandler {
 public:
  PointerRecorder(std::vector<std::string>& journal, std::string label) : journal_(journal), label_(std::move(label)) {}

  // Runs inside the up event after it is noted, so a test can change the scene between the up and
  // the click that would follow.
  std::function<void(const PointerEventData&)> onUp;

  void OnPointerDown(const PointerEventData&) override { Note("Down"); }
  void OnPointerUp(const PointerEventData& data) override {
    Note("Up");
    if (onUp) onUp(data);
  }
  void OnPointerClick(const PointerEventData&) override { Note("Click"); }
  void OnPointerEnter(const PointerEventData&) override { Note("Enter"); }
  void OnPointerExit(const PointerEventData&) override { Note("Exit"); }
  void OnPointerMove(const PointerEventData& data) override { Note("Move " + data.position.ToString()); }

 protected:
  void Note(const std::string& event) { journal_.push_back(label_ + "." + event); }

 private:
  std::vector<std::string>& journal_;
  std::string label_;
};

// Also takes the plain pointer events, so one recorder shows how drag events fall between them.
class DragRecorder : public PointerRecorder, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  using PointerRecorder::PointerRecorder;
  void OnBeginDrag(const PointerEventData&) override { Note("BeginDrag"); }
  void OnDrag(const PointerEventData& data) override { Note("Drag " + data.delta.ToString()); }
  void OnEndDrag(const PointerEventData&) override { Note("EndDrag"); }
};

// Two halves of the screen, A on the left and B on the right; A holds a plain image that has no handlers.
class EventSystemTest : public Testing::UiFixture {
 protected:
  EventSystemTest() : canvas(AddCanvas("canvas")) {
    scene.CreateRoot("events").AddComponent<EventSystem>();
    a = &AddRect(canvas, "A", {0, 0}, {0.5f, 1});
    a->AddComponent<Image>();
    recorderA = a->AddComponent<PointerRecorder>(journal, "A");
    // A's lower half is covered by this child, so a hit there has to climb to the parent to find a
    // handler.
    AddRect(*a, "decoration", {0, 0}, {1, 0.5f}).AddComponent<Image>();
    b = &AddRect(canvas, "B", {0.5f, 0}, {1, 1});
    b->AddComponent<Image>();
    b->AddComponent<PointerRecorder>(journal, "B");
  }

  void Frame(bool pressed) {
    // Input has to be in place before the update in which the event system reads it. The position
    // is kept between frames, so a release happens where the pointer was last.
    Input::BeginFrame(InputState{true, pressed, position, {}, false});
    scene.Update();
    scene.ProcessDestroyQueue();
  }
  void Down(Vector2 at) {
    position = at;
    Frame(true);
  }
  // Sends the same input as Down. Whether a frame is a press or a move follows from the pressed
  // state of the frame before.
  void MoveTo(Vector2 to) {
    position = to;
    Frame(true);
  }
  void Up() { Frame(false); }
  std::vector<std::string> TakeJournal() { return std::exchange(journal, {}); }

  std::vector<std::string> journal;
  GameObject& canvas;
  GameObject* a = nullptr;
  GameObject* b = nullptr;
  std::shared_ptr<PointerRecorder> recorderA;
  Vector2 position;
};

TEST_F(EventSystemTest, TapOnOneObjectClicksItAndLeavesItOnRelease) {
  Down({100, 300});  // on A's decoration: the events bubble up to A
  Frame(true);       // holding still sends no move
  // Releasing also ends the hover, as with a finger lifted from the screen, so the exit comes
  // without a move and the idle frame below adds nothing.
  Up();
  EXPECT_THAT(TakeJournal(), ElementsAre("A.Enter", "A.Down", "A.Up", "A.Click", "A.Exit"));
  Frame(false);
  EXPECT_THAT(TakeJournal(), IsEmpty());
}

TEST_F(EventSystemTest, ReleaseOverAnotherObjectDoesNotClick) {
  Down({100, 1000});
  MoveTo({200, 1000});
  MoveTo({700, 1000});
  // The up goes to the object that was pressed, wherever the pointer is by then. B gets neither up
  // nor click, because the press did not start on it.
  Up();
  EXPECT_THAT(TakeJournal(), ElementsAre("A.Enter", "A.Down", "A.Move (200, 1000)", "A.Exit", "B.Enter",
                                         "B.Move (700, 1000)", "A.Up", "B.Exit"));
}

TEST_F(EventSystemTest, PointerLeavingAllGraphicsExitsAndComingBackStillClicks) {
  Down({100, 1000});
  // Outside the screen there is no target, so A gets an exit but no move. The press is kept
  // meanwhile: a click needs press and release on the same object, not an unbroken stay.
  MoveTo({-50, 1000});
  MoveTo({100, 1000});
  Up();
  EXPECT_THAT(TakeJournal(),
              ElementsAre("A.Enter", "A.Down", "A.Exit", "A.Enter", "A.Move (100, 1000)", "A.Up", "A.Click", "A.Exit"));
}

TEST_F(EventSystemTest, ObjectHiddenByItsOwnUpHandlerGetsNoClickAndNoExit) {
  recorderA->onUp = [this](const PointerEventData& data) {
    EXPECT_EQ(data.pointerPress, a);
    // The object goes inactive between its up and its click, so the event system has to look at it
    // again before sending each further event.
    a->SetActive(false);
  };
  Down({100, 1000});
  Up();
  EXPECT_THAT(TakeJournal(), ElementsAre("A.Enter", "A.Down", "A.Up"));
}

TEST_F(EventSystemTest, ObjectDestroyedDuringThePressIsForgotten) {
  Down({100, 1000});
  scene.Destroy(*a);
  // Destruction is queued, and this carries it out while the pointer is still down. The fixture's
  // pointer to A is not reset, and nothing below uses it.
  scene.ProcessDestroyQueue();
  MoveTo({700, 1000});
  Up();
  EXPECT_THAT(TakeJournal(), ElementsAre("A.Enter", "A.Down", "B.Enter", "B.Move (700, 1000)", "B.Exit"));
}

TEST_F(EventSystemTest, OnlyAnInteractableButtonClicks) {
  struct Case {
    const char* name;
    bool buttonInteractable;
    bool groupInteractable;
    bool buttonEnabled;
    int clicks;
  };
  for (const auto& [name, buttonInteractable, groupInteractable, buttonEnabled, clicks] :
       {Case{"interactable", true, true, true, 1}, Case{"not interactable", false, true, true, 0},
        Case{"in a non-interactable group", true, false, true, 0}, Case{"disabled", true, true, false, 0}}) {
    // The panel is added last and covers the whole canvas, so the press at x = 700 meets the
    // button and not B.
    auto& panel = AddStretched(canvas, "panel");
    panel.AddComponent<CanvasGroup>()->SetInteractable(groupInteractable);
    auto& object = AddStretched(panel, "button");
    object.AddComponent<Image>();
    auto button = object.AddComponent<Button>();
    button->SetInteractable(buttonInteractable);
    button->SetEnabled(buttonEnabled);
    int clicked = 0;
    button->onClick.Subscribe([&clicked] { ++clicked; });

    Down({700, 1000});
    Up();
    EXPECT_EQ(clicked, clicks) << name;
    // Removes the panel before the next case puts its own there, and before the counter that the
    // subscription refers to goes out of scope.
    scene.Destroy(panel);
    scene.ProcessDestroyQueue();
  }
}

TEST_F(EventSystemTest, DragPastTheThresholdCancelsThePressOfTheObjectBelow) {
  auto& list = AddRect(canvas, "list", {0, 0}, {1, 0.25f});
  list.AddComponent<Image>();
  // List and tile both take presses, but a press goes to the nearest handler, here the tile.
  // Enter, move and exit reach both, the inner one first.
  list.AddComponent<DragRecorder>(journal, "list");
  auto& tile = AddRect(list, "tile", {0, 0}, {0.5f, 1});
  tile.AddComponent<Image>();
  tile.AddComponent<PointerRecorder>(journal, "tile");

  Down({100, 100});
  // 8 pixels from the press is still no drag; the 30 of the next step is.
  MoveTo({100, 108});
  // Starting the drag sends the tile its up at once, and no click follows on release. The first
  // delta is the step since the last frame, 130 - 108 = 22, not the 30 since the press.
  MoveTo({100, 130});
  MoveTo({100, 140});
  Up();
  EXPECT_THAT(TakeJournal(), ElementsAre("tile.Enter", "list.Enter", "tile.Down",                              //
                                         "tile.Move (100, 108)", "list.Move (100, 108)",                       //
                                         "tile.Move (100, 130)", "list.Move (100, 130)",                       //
                                         "list.BeginDrag", "tile.Up", "list.Drag (0, 22)",                     //
                                         "tile.Move (100, 140)", "list.Move (100, 140)", "list.Drag (0, 10)",  //
                                         "list.EndDrag", "tile.Exit", "list.Exit"));
}

TEST_F(EventSystemTest, ANativeViewsEventSystemTakesThePressesTheScreensOneNoLongerSees) {
  // A layer of native views over the right half, with its own event system.
  auto& layer = AddCanvas("nativeLayer", 1.0f, 100);
  // Now two event systems run in the scene. The journals below hold each event once, so just one
  // of them may handle a press.
  layer.AddComponent<EventSystem>()->ServeNativeViews();
  auto& view = AddRect(layer, "view", {0.5f, 0}, {1, 1});
  view.AddComponent<Image>();
  view.AddComponent<PointerRecorder>(journal, "view");

  // On the left edge of the view, which counts as inside.
  Down({500, 300});
  Up();
  EXPECT_THAT(TakeJournal(), ElementsAre("view.Enter", "view.Down", "view.Up", "view.Click", "view.Exit"))
      << "without a native view shown, the scene's event system finds the layer's graphics on top";

  const auto shown = NativeViews::Open();
  // This point lies on A. The scene's event system no longer takes the press, and the layer's one
  // does not look beyond its canvas, so nobody gets it.
  Down({100, 300});
  Up();
  EXPECT_THAT(TakeJournal(), IsEmpty()) << "the layer's event system reaches only its own canvas";
  Down({500, 300});
  Up();
  EXPECT_THAT(TakeJournal(), ElementsAre("view.Enter", "view.Down", "view.Up", "view.Click", "view.Exit"));
  // The open views are static state and would change how later tests run. The checks above are
  // non-fatal, so this line is reached even if one fails.
  NativeViews::Close(shown);
}

}  // namespace
}  // namespace Engine::UI
