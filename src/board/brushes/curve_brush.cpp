/*
 * Turns a stream of samples into strokes: Execute remembers the last two points and passes them
 * with the new one to the subclass's ColourBetween. A zero prevPosition marks that no stroke has
 * begun; Release restores that state and has to come between strokes, or the next one is joined to
 * the last.
 */
#include "src/board/brushes/curve_brush.h"

#include <algorithm>
#include <utility>

#include "platform/engine/system/exceptions.h"

namespace Tabula::Slate::Delivery {
namespace {

std::shared_ptr<Engine::Texture2D> Required(std::shared_ptr<Engine::Texture2D> texture) {
  if (!texture) throw Engine::ArgumentException("A brush needs a texture to paint on", "texture");
  return texture;
}

}  // namespace

CurveBrush::CurveBrush(int thickness, Engine::Color color, std::shared_ptr<Engine::Texture2D> texture)
    : thickness(thickness),
      color(color),
      texture(Required(std::move(texture))),
      textureWidth(this->texture->width()),
      textureHeight(this->texture->height()) {}

// Limits how far outside the texture a point may lie, and so the length of a curve piece: at 800 x
// 600 the margin is 800, so x stays in -800..1600 and y in -800..1400.
Engine::Vector2 CurveBrush::WithinReach(Engine::Vector2 point) const {
  const auto margin = static_cast<float>(std::max(textureWidth, textureHeight));
  // std::min keeps a NaN and std::max(-margin, NaN) is -margin.
  const auto clamp = [margin](float value, int size) {
    return std::max(-margin, std::min(value, static_cast<float>(size) + margin));
  };
  return {clamp(point.x, textureWidth), clamp(point.y, textureHeight)};
}

void CurveBrush::Execute(Engine::Vector2 sample) {
  const Engine::Vector2 point = WithinReach(sample);
  if (IsZero(prevPosition)) {
    BeginStroke(point);
    // Set before the shift below, so both remembered points equal the first sample: samples A, B,
    // C lead to ColourBetween(A, A, B), then (A, B, C).
    prevPosition = point;
  } else {
    ColourBetween(prevPrevPosition, prevPosition, point, thickness, color);
  }
  texture->Apply();
  prevPrevPosition = prevPosition;
  prevPosition = point;
}

void CurveBrush::Release() {
  prevPosition = {};
  prevPrevPosition = {};
}

void CurveBrush::BeginStroke(Engine::Vector2) {}

}  // namespace Tabula::Slate::Delivery
