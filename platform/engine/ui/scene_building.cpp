/*
 * Assembles common interface objects from components and hands them back for further setup.
 * AddStretched is AddArea with full anchors and zero offsets, AddLabel puts text on such a child,
 * and MakeButton puts a label over a coloured image. New children are attached to the given
 * parent, and the returned references do not transfer ownership.
 */
#include "platform/engine/ui/scene_building.h"

#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/graphic_raycaster.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/rect_transform.h"

namespace Engine::UI::Build {

GameObject& AddArea(GameObject& parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax,
                    Vector2 offsetMin, Vector2 offsetMax) {
  auto& object = parent.AddChild(name);
  auto rect = object.AddComponent<RectTransform>();
  rect->SetAnchorMin(anchorMin);
  rect->SetAnchorMax(anchorMax);
  // Both offsets must be set even when zero, because a new rectangle starts with a size delta of
  // 100 by 100. Each setter preserves the other corner, so the pair ends up exact in either order.
  rect->SetOffsetMin(offsetMin);
  rect->SetOffsetMax(offsetMax);
  return object;
}

GameObject& AddCanvas(Scene& scene, const std::string& name, int sortingOrder, float referenceWidth) {
  auto& root = scene.CreateRoot(name);
  root.AddComponent<RectTransform>();
  auto canvas = root.AddComponent<Canvas>();
  canvas->SetSortingOrder(sortingOrder);
  canvas->SetReferenceWidth(referenceWidth);
  root.AddComponent<GraphicRaycaster>();
  return root;
}

GameObject& AddStretched(GameObject& parent, const std::string& name) {
  return AddArea(parent, name, {0.0f, 0.0f}, {1.0f, 1.0f});
}

GameObject& AddRect(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 pivot, Vector2 position,
                    Vector2 size) {
  auto& object = parent.AddChild(name);
  auto rect = object.AddComponent<RectTransform>();
  // Giving both anchors the same point removes the parent's size from the sum, so the size delta
  // is the actual size.
  rect->SetAnchorMin(anchor);
  rect->SetAnchorMax(anchor);
  rect->SetPivot(pivot);
  rect->SetAnchoredPosition(position);
  rect->SetSizeDelta(size);
  return object;
}

std::shared_ptr<Text> AddLabel(GameObject& parent, const std::string& name, const std::string& text,
                               const LabelStyle& style) {
  auto label = AddStretched(parent, name).AddComponent<Text>();
  label->SetText(text);
  label->SetFontSize(style.fontSize);
  label->SetAlignment(style.alignment);
  label->SetColor(style.color);
  // The label covers its whole parent, so as a target it would take presses meant for the graphic
  // beneath.
  label->SetRaycastTarget(false);
  return label;
}

// The object keeps the rectangle it arrives with; the image has no sprite and so fills that area
// with the plain colour.
std::shared_ptr<Button> MakeButton(GameObject& object, const std::string& text, Color fill, const LabelStyle& style) {
  object.AddComponent<Image>()->SetColor(fill);
  auto button = object.AddComponent<Button>();
  AddLabel(object, "label", text, style);
  return button;
}

}  // namespace Engine::UI::Build
