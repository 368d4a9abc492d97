#include "platform/engine/ui/draw_list.h"

#include <cmath>
#include <variant>

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/scene.h"
#include "platform/engine/system/rect.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/canvas_walk.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/outline.h"
#include "platform/engine/ui/texture_streaming.h"

namespace Engine::UI {
namespace {

// The tint of the last button in tree order, among the enabled ones on active objects, whose
// target the graphic is: the button on the graphic's own object or one that named it.
std::optional<Color> TintOf(const Graphic& graphic, const GameObject& object) {
  const Button* last = nullptr;
  const auto consider = [&](const Button& button) {
    const GameObject* owner = button.gameObject();
    if (!button.enabled() || button.destroyed() || owner == nullptr || !owner->activeInHierarchy() ||
        &owner->scene() != &object.scene() || button.targetGraphic().get() != &graphic)
      return;
    if (last == nullptr || InTreeOrder(*last, button)) last = &button;
  };
  object.ForEachComponent<Button>(consider);
  for (const auto& entry : graphic.targetedBy())
    if (auto button = entry.lock()) consider(*button);
  if (last == nullptr) return std::nullopt;
  return last->CurrentTint();
}

std::optional<OutlineStyle> OutlineOf(const GameObject& object, const LayoutFrame& frame, float alpha) {
  const auto* outline = object.FindComponent<Outline>();
  if (!outline || !outline->enabled()) return std::nullopt;
  Color color = outline->effectColor();
  color.a *= alpha;
  const Vector2 distance = outline->effectDistance();
  return OutlineStyle{color, Vector2{std::abs(distance.x * frame.scale.x), std::abs(distance.y * frame.scale.y)}};
}

// Graphics wholly outside their masks are left out, so a long scrolled list costs only what shows.
// A turned graphic is always kept (the renderer's clip still cuts it): its extent is not worth working out.
bool Visible(const Rect& rect, float rotation, const std::optional<OutlineStyle>& outline,
             const std::optional<Rect>& clip) {
  if (!clip || rotation != 0.0f) return true;
  const Vector2 spread = outline ? outline->distance : Vector2{};
  const Rect painted{rect.x - spread.x, rect.y - spread.y, rect.width + 2.0f * spread.x, rect.height + 2.0f * spread.y};
  return HasArea(Intersection(*clip, painted));
}

// A texture fill without a texture is a raw image whose loader had nothing to show.
bool ShowsNothing(const DrawContent& content) {
  const auto* fill = std::get_if<TextureFill>(&content);
  return fill != nullptr && !fill->texture;
}

}  // namespace

std::vector<DrawCommand> BuildDrawList(const Scene& scene) {
  StreamTextures(scene);
  std::vector<DrawCommand> commands;
  for (const auto& canvas : CanvasesInDrawOrder(scene)) {
    WalkCanvas(*canvas, [&](const CanvasElement& element) {
      const Rect rect = element.frame.ScreenRect();
      std::optional<std::optional<OutlineStyle>> outline;
      element.object.ForEachComponent<Graphic>([&](const Graphic& graphic) {
        if (!graphic.enabled()) return;
        if (!outline) outline = OutlineOf(element.object, element.frame, element.group.alpha);
        // A graphic's content only ever narrows its rectangle, so what misses the clip now misses it then.
        if (!Visible(rect, element.frame.rotation, *outline, element.clip)) return;
        DrawCommand command;
        command.rect = rect;
        command.rotation = element.frame.rotation;
        command.pivot = element.frame.origin;
        command.content = graphic.Content(command.rect, element.frame.scale);
        if (ShowsNothing(command.content) || !Visible(command.rect, command.rotation, *outline, element.clip)) return;
        Color color = graphic.color();
        if (const auto tint = TintOf(graphic, element.object)) color = color * *tint;
        color.a *= element.group.alpha;
        command.color = color;
        command.outline = *outline;
        command.clip = element.clip;
        commands.push_back(std::move(command));
      });
    });
  }
  return commands;
}

}  // namespace Engine::UI
