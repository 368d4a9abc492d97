#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "platform/engine/system/color.h"
#include "platform/engine/system/vector.h"
#include "platform/engine/system/rect.h"

namespace Engine {
class Texture2D;
}

namespace Engine::UI {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// The rectangle filled with the command's colour.
struct SolidFill {};

// The part uvRect (0..1 across the texture, origin at its bottom left) stretched over the rectangle
// and multiplied by the command's colour.
struct TextureFill {
  std::shared_ptr<Texture2D> texture;
  Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

// A label laid out inside the rectangle in the command's colour.
struct TextFill {
  std::string text;
  float fontSizePixels = 0.0f;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
};

using DrawContent = std::variant<SolidFill, TextureFill, TextFill>;

// The graphic's shape drawn again behind it, shifted by (±distance.x, ±distance.y) pixels, in colour.
struct OutlineStyle {
  Color color;
  Vector2 distance;
};

// One graphic as the renderer draws it. Rectangles are screen pixels with the origin at the bottom
// left; the rectangle is turned by rotation degrees (counter-clockwise) about pivot.
struct DrawCommand {
  Rect rect;
  float rotation = 0.0f;
  Vector2 pivot;
  // The graphic's colour times its button tint, with the alpha of the groups above folded in.
  Color color;
  std::optional<OutlineStyle> outline;
  DrawContent content;
  // Only the part inside this screen rectangle is drawn; nothing: the whole screen.
  std::optional<Rect> clip;
};

}  // namespace Engine::UI
