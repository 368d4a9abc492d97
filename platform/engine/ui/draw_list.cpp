/*
 * Turns a scene's canvases into one flat, back-to-front list of draw commands. Button tints are
 * gathered first, keyed by the graphic each button targets; the walk over each canvas then builds
 * a command per enabled graphic from the element's frame, group alpha and clip. Unrotated commands
 * that miss their clip are dropped as the last step.
 */
#include "platform/engine/ui/draw_list.h"

#include <cmath>
#include <unordered_map>

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/scene.h"
#include "platform/engine/system/rect.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/canvas_walk.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/outline.h"

namespace Engine::UI {
namespace {

using Tints = std::unordered_map<const Graphic*, Color>;

// When two enabled buttons target the same graphic, the one found later decides the tint.
Tints ButtonTints(const Scene& scene) {
  Tints tints;
  for (const auto& button : scene.FindObjectsOfType<Button>())
    if (button->enabled())
      if (auto target = button->targetGraphic()) tints[target.get()] = button->CurrentTint();
  return tints;
}

std::optional<OutlineStyle> OutlineOf(const GameObject& object, const LayoutFrame& frame, float alpha) {
  auto outline = object.GetComponent<Outline>();
  if (!outline || !outline->enabled()) return std::nullopt;
  Color color = outline->effectColor();
  color.a *= alpha;
  const Vector2 distance = outline->effectDistance();
  // The outline goes both ways on each axis, so the sign is dropped: (2, -2) at scale 1.5 becomes
  // (3, 3). Visible relies on these being non-negative.
  return OutlineStyle{color, Vector2{std::abs(distance.x * frame.scale.x), std::abs(distance.y * frame.scale.y)}};
}

// Graphics wholly outside their masks are left out, so a long scrolled list costs only what shows.
// A turned graphic is always kept (the renderer's clip still cuts it): its extent is not worth working out.
bool Visible(const DrawCommand& command) {
  if (!command.clip || command.rotation != 0.0f) return true;
  const Vector2 spread = command.outline ? command.outline->distance : Vector2{};
  const Rect& r = command.rect;
  // Includes the outline: x 100, width 50 and a spread of 3 paint from 97 to 153.
  const Rect painted{r.x - spread.x, r.y - spread.y, r.width + 2.0f * spread.x, r.height + 2.0f * spread.y};
  return HasArea(Intersection(*command.clip, painted));
}

}  // namespace

std::vector<DrawCommand> BuildDrawList(const Scene& scene) {
  std::vector<DrawCommand> commands;
  const Tints tints = ButtonTints(scene);
  for (const auto& canvas : CanvasesInDrawOrder(scene)) {
    WalkCanvas(*canvas, [&](const CanvasElement& element) {
      for (const auto& graphic : element.object.GetComponents<Graphic>()) {
        if (!graphic->enabled()) continue;
        DrawCommand command;
        command.rect = element.frame.ScreenRect();
        command.rotation = element.frame.rotation;
        command.pivot = element.frame.origin;
        // May narrow command.rect, so it has to run before Visible tests that rectangle.
        command.content = graphic->Content(command.rect, element.frame.scale);
        Color color = graphic->color();
        if (auto tint = tints.find(graphic.get()); tint != tints.end()) color = color * tint->second;
        color.a *= element.group.alpha;
        command.color = color;
        command.outline = OutlineOf(element.object, element.frame, element.group.alpha);
        command.clip = element.clip;
        if (Visible(command)) commands.push_back(std::move(command));
      }
    });
  }
  return commands;
}

}  // namespace Engine::UI
