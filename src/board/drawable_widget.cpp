/*
 * Shows a screen-sized texture and lets the current brush paint on it. Init has to come first,
 * because the brush, the snapshots and the PNG all work on the texture it creates. A touch then
 * runs through three handlers: its begin paints once and sets pointerDown, Update paints while
 * that flag is set, and its end releases the brush and raises a copy of the pixels.
 */
#include "src/board/drawable_widget.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/scene.h"
#include "platform/engine/input/screen.h"
#include "platform/engine/system/exceptions.h"
#include "platform/engine/system/to_text.h"
#include "src/board/tools/tool_table.h"

namespace Tabula::Slate::Delivery {

using Core::BrushType;

DrawableWidget::DrawableWidget() : textureWidth(Engine::Screen::width()), textureHeight(Engine::Screen::height()) {}

const Engine::Texture2D* DrawableWidget::BoardOnScreen(const Engine::Scene& scene) {
  // The pointer returned is not an owner: it is good only as long as something else holds the
  // widget's texture.
  for (const auto& widget : scene.FindObjectsOfType<DrawableWidget>())
    if (widget->texture && widget->isActiveAndEnabled()) return widget->texture.get();
  return nullptr;
}

void DrawableWidget::Init() {
  if (!touchManager || !slateImage)
    throw Engine::InvalidOperationException(std::string("DrawableWidget needs its ") +
                                            (touchManager ? "slateImage" : "touchManager") +
                                            " set in the layout before Init");
  texture = std::make_shared<Engine::Texture2D>(textureWidth, textureHeight, textureFormat, false);
  slateImage->SetTexture(texture);
  // One white pixel per board pixel, so that Clear passes the size check in SetTexture: a 300 x
  // 200 board needs 60000. Casting before multiplying keeps the product out of int.
  cleanColors.assign(static_cast<std::size_t>(textureWidth) * static_cast<std::size_t>(textureHeight), canvasColor);
  const Tools::ToolRow& pen = *Tools::FindTool(BrushType::Pen);
  // The brush has to exist before the subscriptions below, since the touch handlers use
  // currentBrush without a null check.
  SetBrush(BrushType::Pen, pen.thicknesses[static_cast<std::size_t>(pen.firstStep)], pen.firstColor);
  touchBeginHandle = touchManager->OnTouchBegin.Subscribe([this] { OnTouchBegin(); });
  touchEndHandle = touchManager->OnTouchEnd.Subscribe([this] { OnTouchEnd(); });
}

void DrawableWidget::SetBrush(BrushType brushType, int thickness, Engine::Color color) {
  if (const Tools::ToolRow* row = Tools::FindTool(brushType)) currentBrush = row->makeBrush(thickness, color, texture);
}

void DrawableWidget::Clear() { SetTexture(cleanColors); }

std::vector<std::uint8_t> DrawableWidget::GetPNG() const { return Board().EncodeToPNG(); }

void DrawableWidget::SetTexture(std::span<const Engine::Color32> snapshot) {
  Engine::Texture2D& board = Board();
  const std::size_t expected = static_cast<std::size_t>(textureWidth) * static_cast<std::size_t>(textureHeight);
  if (snapshot.size() != expected)
    throw Engine::ArgumentException("A board of " + Engine::ToText(textureWidth) + " x " +
                                        Engine::ToText(textureHeight) + " needs " + Engine::ToText(expected) +
                                        " pixels, got " + Engine::ToText(snapshot.size()),
                                    "snapshot");
  board.SetPixels32(snapshot);
  board.Apply();
}

void DrawableWidget::Update() {
  if (pointerDown) currentBrush->Execute(touchManager->TouchPosition());
}

void DrawableWidget::OnDestroy() {
  // Without a touch manager Init threw before subscribing, so there is nothing to undo. Otherwise
  // the handlers must go, as they capture this widget.
  if (!touchManager) return;
  touchManager->OnTouchBegin.Unsubscribe(touchBeginHandle);
  touchManager->OnTouchEnd.Unsubscribe(touchEndHandle);
}

void DrawableWidget::OnTouchBegin() {
  pointerDown = true;
  // Painting here as well as in Update means that a tap which begins and ends between two frames
  // still reaches the brush.
  currentBrush->Execute(touchManager->TouchPosition());
}

void DrawableWidget::OnTouchEnd() {
  pointerDown = false;
  currentBrush->Release();
  // Taken after Release, so the copy holds the stroke as the brush left it. Listeners share one
  // constant vector instead of copying the pixels again.
  OnSnapshot.Raise(std::make_shared<const std::vector<Engine::Color32>>(Board().GetPixels32()));
}

Engine::Texture2D& DrawableWidget::Board() const {
  if (!texture) throw Engine::InvalidOperationException("DrawableWidget.Init has not run yet");
  return *texture;
}

}  // namespace Tabula::Slate::Delivery
