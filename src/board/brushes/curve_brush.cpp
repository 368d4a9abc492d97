#include "src/board/brushes/curve_brush.h"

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

void CurveBrush::Execute(Engine::Vector2 point) {
  if (IsZero(prevPosition)) {
    BeginStroke(point);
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
