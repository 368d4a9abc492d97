#pragma once

#include <initializer_list>
#include <memory>

#include "platform/engine/core/application.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/input/input.h"
#include "platform/engine/system/vector.h"
#include "src/board/drawable_widget.h"
#include "src/board/core/snapshot.h"
#include "src/board/touch_manager.h"
#include "tests/board/pixels.h"

namespace Tabula::Slate::Testing {

using Delivery::DrawableWidget;
using Delivery::TouchManager;

// The board screen alone, on the virtual clock: a canvas holding the board screen object, whose board
// object carries the desk image, the touch manager and the drawable widget (in that order, as a screen
// lays them out) with the board's picture as its child, and a tool button over the board's bottom-left
// corner. The widget is initialised and cleared as the
// board view does. Each pointer call feeds one sample through the real input and runs one frame, so a
// test reads like the stroke it makes.
class Surface {
 public:
  // The button covers [0, 40) x [0, 40).
  static constexpr int ButtonSize = 40;

  explicit Surface(int width = 200, int height = 300);
  ~Surface();
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  // Presses at a point (bringing the device back if it was gone).
  void Down(Engine::Vector2 at);
  void Move(Engine::Vector2 to);
  // Frames with the pointer left as it is.
  void Hold(int frames);
  void Up();
  // The pointer device goes away (the press is kept, as if unplugged mid-touch); one frame.
  void LoseDevice();
  // Down at the first sample, a move to each further one, then up.
  void Stroke(std::initializer_list<Engine::Vector2> samples);

  // The board screen object: deactivating it hides the screen.
  Engine::GameObject& screen() const { return *screen_; }
  DrawableWidget& widget() const { return *widget_; }
  TouchManager& touchManager() const { return *touchManager_; }
  Engine::Texture2D& board() const { return *widget_->GetTexture(); }
  PixelSet Painted() const { return Testing::Painted(board()); }
  // How many snapshots OnSnapshot raised, and the latest (kept alone, so long runs stay small).
  int snapshotCount() const { return snapshotCount_; }
  const Core::Snapshot& lastSnapshot() const { return lastSnapshot_; }

 private:
  void Frame();

  Engine::InputState pointer_;
  Engine::Application application_;
  Engine::GameObject* screen_ = nullptr;
  std::shared_ptr<TouchManager> touchManager_;
  std::shared_ptr<DrawableWidget> widget_;
  int snapshotCount_ = 0;
  Core::Snapshot lastSnapshot_;
};

}  // namespace Tabula::Slate::Testing
