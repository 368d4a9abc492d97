/*
 * Small building blocks for the scene's screens: they add an object or component, set it up and
 * return it for further changes. Pixels turns layout units into texture pixels, so that pictures
 * drawn in code match the size they are shown at.
 */
#include "app/scene/scene_parts.h"

#include <algorithm>
#include <cmath>

#include "app/scene/icons.h"
#include "app/scene/palette.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/input/screen.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/outline.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/text.h"

namespace Tabula::App::SceneParts {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
namespace UI = Engine::UI;

// Only the width counts, read anew at each call; a picture already drawn keeps its old scale.
float PixelsPerUnit() { return static_cast<float>(Engine::Screen::width()) / ReferenceWidth; }

// Rounds to the nearest pixel but never below 1, so no picture gets an empty side: at 1.5 pixels a
// unit, 84 units give 126 and 0.2 gives 1.
int Pixels(float units) { return std::max(1, static_cast<int>(std::lround(units * PixelsPerUnit()))); }

GameObject& AddCentred(GameObject& parent, const std::string& name, Vector2 position, Vector2 size) {
  return AddRect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

std::shared_ptr<UI::Image> AddImage(GameObject& object, std::shared_ptr<Engine::Texture2D> sprite, Color color,
                                    bool raycastTarget) {
  auto image = object.AddComponent<UI::Image>();
  image->SetSprite(std::move(sprite));
  image->SetColor(color);
  image->SetRaycastTarget(raycastTarget);
  return image;
}

std::shared_ptr<UI::Text> AddLabel(GameObject& object, const std::string& text, float fontSize, Color color,
                                   UI::TextAnchor alignment) {
  auto label = object.AddComponent<UI::Text>();
  label->SetText(text);
  label->SetFontSize(fontSize);
  label->SetColor(color);
  label->SetAlignment(alignment);
  // Text lets touches through, so a label on a button does not take the press from it.
  label->SetRaycastTarget(false);
  return label;
}

GameObject& AddCard(GameObject& parent, const std::string& name, Vector2 size) {
  auto& card = AddCentred(parent, name, {0.0f, 0.0f}, size);
  // Drawn at the card's own pixel size, so the corners are not stretched.
  AddImage(card, Icons::RoundedRect(Pixels(size.x), Pixels(size.y), static_cast<float>(Pixels(44.0f)), false),
           Palette::Paper, true);
  return card;
}

void AddOutline(GameObject& object, Color color, float width) {
  auto outline = object.AddComponent<UI::Outline>();
  outline->SetEffectColor(color);
  outline->SetEffectDistance({width, -width});
}

}  // namespace Tabula::App::SceneParts
