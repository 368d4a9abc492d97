/*
 * Turns pointer events on the wheel into colour events. A move samples the picture and stores the
 * result through SetColor; a lift or an exit reports that stored colour without sampling again.
 * All positions start from GetRelativePointerPos, which measures from the rectangle's bottom-left
 * corner.
 */
#include "src/board/color_picker/color_wheel_widget.h"

#include <algorithm>
#include <utility>

#include "platform/engine/core/game_object.h"
#include "platform/engine/system/exceptions.h"
#include "platform/engine/system/log.h"
#include "platform/engine/system/to_text.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/outline.h"
#include "platform/engine/ui/rect_transform.h"

namespace Tabula::Slate::Delivery {

using Engine::ToText;
using Engine::Vector2;

ColorWheelWidget::ColorWheelWidget(std::shared_ptr<Engine::Texture2D> wheelTexture,
                                   std::shared_ptr<Engine::UI::Image> mpImage)
    : wheelTexture(std::move(wheelTexture)), mpImage(std::move(mpImage)) {
  if (!this->wheelTexture) throw Engine::ArgumentException("The wheel needs its picture", "wheelTexture");
  if (!this->mpImage) throw Engine::ArgumentException("The wheel needs its image", "mpImage");
  mpImageOutline = this->mpImage->gameObject()->GetComponent<Engine::UI::Outline>();
  if (!mpImageOutline) throw Engine::ArgumentException("The wheel's image needs an outline", "mpImage");
}

void ColorWheelWidget::SetColor(Engine::Color color, Vector2 position) {
  currentColor = color;
  mpImageOutline->SetEffectColor(color);
  const Vector2 size = Size();
  // On a 200 x 200 wheel, (-5, 250) is reported as (0, 200). A point beyond the bottom-left corner
  // becomes (0, 0), which listeners read as no position.
  OnColorTouch.Raise(color, {std::clamp(position.x, 0.0f, size.x), std::clamp(position.y, 0.0f, size.y)});
}

void ColorWheelWidget::OnPointerMove(const Engine::UI::PointerEventData& eventData) {
  const Vector2 rel = GetRelativePointerPos(eventData);
  const Vector2 n = GetNormalizedPointerPos(eventData);
  Engine::Log::Debug("===== OnPointerMove: (" + ToText(n.x) + ", " + ToText(n.y) + ")");
  SetColor(wheelTexture->GetPixelBilinear(n.x, n.y), rel);
}

void ColorWheelWidget::OnPointerUp(const Engine::UI::PointerEventData& eventData) {
  const Vector2 rel = GetRelativePointerPos(eventData);
  const Vector2 size = Size();
  // The edges count as outside, so a collapsed rectangle, whose position reads (0, 0), can never
  // choose a colour.
  const bool inside = rel.x > 0.0f && rel.y > 0.0f && rel.x < size.x && rel.y < size.y;
  Engine::Log::Debug("===== OnPointerUp: (" + ToText(rel.x) + ", " + ToText(rel.y) + ") => " + ToText(inside));
  // The touch goes out before the choice, so listeners have the final position, or none, when the
  // colour is chosen.
  OnColorTouch.Raise(currentColor, inside ? rel : Vector2{});
  if (inside) OnColorSelected.Raise(currentColor, rel);
}

void ColorWheelWidget::OnPointerDown(const Engine::UI::PointerEventData&) {}

void ColorWheelWidget::OnPointerExit(const Engine::UI::PointerEventData&) { OnColorTouch.Raise(currentColor, {}); }

Vector2 ColorWheelWidget::GetRelativePointerPos(const Engine::UI::PointerEventData& eventData) const {
  const Engine::UI::RectTransform& rect = Rect();
  const Vector2 half = Size() * 0.5f;
  // A rectangle collapsed by a zero scale places no point: it reads as "no position".
  const Vector2 local = Engine::UI::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, eventData.position)
                            .value_or(half * -1.0f);
  // Local coordinates are taken to start at the rectangle's centre: on a 200 x 100 wheel, (-100,
  // -50) becomes (0, 0) and (0, 0) becomes (100, 50).
  return local + half;
}

Vector2 ColorWheelWidget::GetNormalizedPointerPos(const Engine::UI::PointerEventData& eventData) const {
  const Vector2 rel = GetRelativePointerPos(eventData);
  const Vector2 size = Size();
  // On a 200 x 200 wheel, (50, 150) gives (0.25, 0.75). Past the edge, the clamp keeps sampling
  // the border of the picture.
  return {std::clamp(rel.x / size.x, 0.0f, 1.0f), std::clamp(rel.y / size.y, 0.0f, 1.0f)};
}

Engine::UI::RectTransform& ColorWheelWidget::Rect() const {
  auto rect = gameObject()->GetComponent<Engine::UI::RectTransform>();
  if (!rect) throw Engine::InvalidOperationException("The colour wheel lies on an object without a rectangle");
  // The local pointer ends here, so the reference relies on the object keeping its rectangle.
  return *rect;
}

Vector2 ColorWheelWidget::Size() const {
  const Engine::Rect rect = Rect().rect();
  return {rect.width, rect.height};
}

}  // namespace Tabula::Slate::Delivery
