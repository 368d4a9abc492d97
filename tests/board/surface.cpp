/*
 * Sets up a board screen on a virtual clock and drives it with a simulated pointer. The
 * constructor builds the object tree, joins the touch manager and the picture to the widget, and
 * subscribes to snapshots before initialising it, so that early ones are counted too. The pointer
 * methods edit one shared pointer state and then run a frame, whose input phase hands that state
 * to the engine. A change to the state therefore has no effect until a frame runs.
 */
#include "tests/board/surface.h"

#include "platform/engine/core/clock.h"
#include "platform/engine/input/screen.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/graphic_raycaster.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/raw_image.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/scene_building.h"

namespace Tabula::Slate::Testing {
namespace {

using Engine::GameObject;
using Engine::Vector2;
using Engine::UI::RectTransform;

using Engine::UI::Build::AddArea;

// The screen size has to be in place before the widget is made: the board takes its size from it.
std::unique_ptr<Engine::IClock> ClockOnScreen(int width, int height) {
  Engine::Screen::Reset();
  Engine::Screen::SetSize(width, height);
  Engine::Input::Reset();
  return std::make_unique<Engine::VirtualClock>();
}

}  // namespace

Surface::Surface(int width, int height) : application_(ClockOnScreen(width, height)) {
  pointer_.pointerPresent = true;
  // The phase captures this and reads pointer_ afresh in each frame, so a Surface has to stay at
  // one address.
  application_.SetInputPhase([this] { Engine::Input::BeginFrame(pointer_); });

  GameObject& canvas = application_.scene().CreateRoot("canvas");
  canvas.AddComponent<RectTransform>();
  canvas.AddComponent<Engine::UI::Canvas>();
  canvas.AddComponent<Engine::UI::GraphicRaycaster>();
  screen_ = &AddArea(canvas, "SlateView", {0, 0}, {1, 1});
  GameObject& board = AddArea(*screen_, "board", {0, 0}, {1, 1});
  // As the board screen lays it out: the desk round the board takes the touches, its picture none.
  board.AddComponent<Engine::UI::Image>();
  auto slateImage = AddArea(board, "slateImage", {0, 0}, {1, 1}).AddComponent<Engine::UI::RawImage>();
  slateImage->SetRaycastTarget(false);
  touchManager_ = board.AddComponent<TouchManager>();
  widget_ = board.AddComponent<DrawableWidget>();
  AddArea(*screen_, "toolButton", {0, 0}, {0, 0}, {0, 0}, {ButtonSize, ButtonSize}).AddComponent<Engine::UI::Image>();

  widget_->touchManager = touchManager_;
  widget_->slateImage = slateImage;
  widget_->OnSnapshot.Subscribe([this](Core::Snapshot snapshot) {
    ++snapshotCount_;
    lastSnapshot_ = std::move(snapshot);
  });
  widget_->Init();
  widget_->Clear();
}

Surface::~Surface() {
  // Screen and input are static state that outlives this object. They are reset before the
  // members, application_ among them, are destroyed.
  Engine::Input::Reset();
  Engine::Screen::Reset();
}

void Surface::Down(Vector2 at) {
  pointer_.pointerPresent = true;
  pointer_.pointerPressed = true;
  pointer_.pointerPosition = at;
  Frame();
}

void Surface::Move(Vector2 to) {
  pointer_.pointerPosition = to;
  Frame();
}

void Surface::Hold(int frames) {
  for (int frame = 0; frame < frames; ++frame) Frame();
}

void Surface::Up() {
  pointer_.pointerPressed = false;
  Frame();
}

void Surface::LoseDevice() {
  // Only Down sets presence again, so a Move or Up after this still feeds an absent device.
  pointer_.pointerPresent = false;
  Frame();
}

void Surface::Stroke(std::initializer_list<Vector2> samples) {
  // Three samples take four frames: one press, two moves and the release. An empty list runs just
  // the release frame.
  bool first = true;
  for (Vector2 sample : samples) {
    if (first)
      Down(sample);
    else
      Move(sample);
    first = false;
  }
  Up();
}

void Surface::Frame() { application_.RunFrame(); }

}  // namespace Tabula::Slate::Testing
