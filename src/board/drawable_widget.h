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
#include "src/board/core/brush_type.h"
#include "src/board/brushes/i_brush.h"
#include "src/board/core/snapshot.h"
#include "src/board/touch_manager.h"

namespace Engine {
class Scene;
}

namespace Tabula::Slate::Delivery {

// The board: a texture of the screen's size shown by slateImage, painted by the current brush with the
// pointer's position once a frame while the touch manager reports a touch. At the end of every stroke it
// raises a fresh copy of all board pixels. A screen position is a texture pixel position as it is.
class DrawableWidget final : public Engine::Component {
 public:
  static constexpr Engine::TextureFormat textureFormat = Engine::TextureFormat::RGB24;
  static constexpr Engine::Color32 canvasColor{255, 255, 255, 255};

  // Every stroke's end, with a fresh copy of the board after it that nothing changes afterwards.
  Engine::Event<Core::Snapshot> OnSnapshot;
  // Set in the screen layout, before Init.
  std::shared_ptr<TouchManager> touchManager;
  std::shared_ptr<Engine::UI::RawImage> slateImage;

  // Takes the board's size from the screen as it is now.
  DrawableWidget();

  // The texture of the board on the screen: that of the first active and enabled widget in the scene
  // that has been initialised, else nullptr (for the headless driver's board capture).
  static const Engine::Texture2D* BoardOnScreen(const Engine::Scene& scene);

  // Creates the texture (not cleared yet), shows it, makes the tool table's first pen (black, thickness
  // 4) and starts listening to the touch manager. Once, before anything else; throws
  // InvalidOperationException when the layout did not set touchManager or slateImage.
  void Init();
  // A new brush on the board, the tool table's for the tool (the pen a pen, the chalk and the eraser a
  // chalk), in the given colour; any other value keeps the current brush. A new brush has no previous
  // sample, so it starts a fresh stroke.
  void SetBrush(Core::BrushType brushType, int thickness, Engine::Color color);
  // The whole board in canvasColor, visible at once.
  void Clear();
  // The board as an 8-bit RGB PNG.
  std::vector<std::uint8_t> GetPNG() const;
  // The live board texture, not a copy.
  std::shared_ptr<Engine::Texture2D> GetTexture() const { return texture; }
  // Copies a snapshot of exactly the board's size into it, visible at once. Another size is refused with
  // ArgumentException and the board is left as it was: the surface neither scales nor crops.
  void SetTexture(std::span<const Engine::Color32> snapshot);

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void OnTouchBegin();
  void OnTouchEnd();
  // The texture, or InvalidOperationException before Init.
  Engine::Texture2D& Board() const;

  const int textureWidth;
  const int textureHeight;
  std::shared_ptr<Engine::Texture2D> texture;
  std::vector<Engine::Color32> cleanColors;
  std::unique_ptr<IBrush> currentBrush;
  bool pointerDown = false;

  Engine::Event<>::Handle touchBeginHandle = 0;
  Engine::Event<>::Handle touchEndHandle = 0;
};

}  // namespace Tabula::Slate::Delivery
