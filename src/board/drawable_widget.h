#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/engine/core/component.h"
#include "platform/engine/system/color.h"
#include "platform/engine/system/event.h"
#include "platform/engine/texture/texture2d.h"
#include "platform/engine/texture/texture_format.h"
#include "platform/engine/ui/raw_image.h"
#include "src/board/board_fit.h"
#include "src/board/brushes/i_brush.h"
#include "src/board/core/brush_type.h"
#include "src/board/core/snapshot.h"
#include "src/board/touch_manager.h"

namespace Engine {
class Scene;
}

namespace Tabula::Slate::Delivery {

// The board: a texture of the board's own size, shown by slateImage fitted into the widget's rectangle
// (BoardFit: the whole of it for a board of that size, else as large as fits, centred), and painted by
// the current brush once a frame, while the touch manager reports a touch, at the board position under
// the pointer. A new board has the screen's size; a stored one keeps its own, so that a drawing made
// on another screen loses no pixel by being opened here. At the end of every stroke it raises a fresh
// copy of all board pixels.
class DrawableWidget final : public Engine::Component {
 public:
  static constexpr Engine::TextureFormat textureFormat = Engine::TextureFormat::RGB24;
  static constexpr Engine::Color32 canvasColor{255, 255, 255, 255};

  // Every stroke's end, with a fresh copy of the board after it that nothing changes afterwards.
  Engine::Event<Core::Snapshot> OnSnapshot;
  // Set in the screen layout, before Init. The widget places slateImage, a child of its object, where
  // the board shows.
  std::shared_ptr<TouchManager> touchManager;
  std::shared_ptr<Engine::UI::RawImage> slateImage;

  // Takes the size of new boards from the screen as it is now.
  DrawableWidget();

  // The texture of the board on the screen: that of the first active and enabled widget in the scene
  // that has been initialised, else nullptr (for the headless driver's board capture).
  static const Engine::Texture2D* BoardOnScreen(const Engine::Scene& scene);

  // Creates a texture of the screen's size (not cleared yet), shows it, makes the tool table's first pen
  // (black, thickness 4) and starts listening to the touch manager. Once, before anything else; throws
  // InvalidOperationException when the layout did not set touchManager or slateImage.
  void Init();
  // A new brush on the board, the tool table's for the tool (the pen a pen, the chalk and the eraser a
  // chalk), in the given colour and thickness in board pixels; any other value keeps the current
  // brush. A new brush has no previous sample, so it starts a fresh stroke.
  void SetBrush(Core::BrushType brushType, int thickness, Engine::Color color);
  // The whole board in canvasColor, at its size, visible at once.
  void Clear();
  // A board for a new drawing: the screen's size, in canvasColor.
  void NewBoard();
  // The board becomes a copy of a stored one, its size and every pixel, visible at once.
  void Open(const Engine::Texture2D& stored);
  // The board as an 8-bit RGB PNG.
  std::vector<std::uint8_t> GetPNG() const;
  // The live board texture, not a copy; another object once the board changes size.
  std::shared_ptr<Engine::Texture2D> GetTexture() const { return texture; }
  // Where the board shows and which board position lies under a screen point, for the widget's
  // rectangle as it is now.
  BoardFit Fit() const;
  // Copies a snapshot of exactly the board's size into it, visible at once. Another size is refused with
  // ArgumentException and the board is left as it was: the surface neither scales nor crops.
  void SetTexture(std::span<const Engine::Color32> snapshot);

 protected:
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void OnTouchBegin();
  void OnTouchEnd();
  // The brush on the board position under the pointer.
  void Paint();
  // The texture, or InvalidOperationException before Init.
  Engine::Texture2D& Board() const;
  // A texture of that size in place of the current one, not cleared, shown and with the brush
  // remade on it; nothing changes when the size is the same.
  void UseSize(int width, int height);
  // slateImage where the board shows.
  void PlaceImage();

  const int screenWidth;
  const int screenHeight;
  std::shared_ptr<Engine::Texture2D> texture;
  std::unique_ptr<IBrush> currentBrush;
  // What the current brush was made from, to make it again on a texture of another size.
  Core::BrushType brushType = Core::BrushType::Pen;
  int brushThickness = 0;
  Engine::Color brushColor;
  bool pointerDown = false;

  Engine::Event<>::Handle touchBeginHandle = 0;
  Engine::Event<>::Handle touchEndHandle = 0;
};

}  // namespace Tabula::Slate::Delivery
