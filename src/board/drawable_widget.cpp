/*
 * Holds the board's texture, paints touches into it and keeps its picture in place on the screen.
 * Init must run first; it creates the texture, then the first brush, then the touch subscriptions.
 * A touch paints at once and again on each Update until it ends, when a copy of the pixels is
 * raised. Whole-board changes pass through SetTexture, which insists on the exact pixel count, and
 * changes of size through UseSize, which swaps the texture and remakes the brush on it.
 */
#include "src/board/drawable_widget.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/scene.h"
#include "platform/engine/input/screen.h"
#include "platform/engine/system/exceptions.h"
#include "platform/engine/system/to_text.h"
#include "platform/engine/ui/rect_transform.h"
#include "src/board/tools/tool_table.h"

namespace Tabula::Slate::Delivery {

using Core::BrushType;

DrawableWidget::DrawableWidget() : screenWidth(Engine::Screen::width()), screenHeight(Engine::Screen::height()) {}

// The pointer is borrowed: it is good only while the widget lives and keeps this texture, which
// UseSize replaces when the size changes.
const Engine::Texture2D* DrawableWidget::BoardOnScreen(const Engine::Scene& scene) {
  for (const auto& widget : scene.FindObjectsOfType<DrawableWidget>())
    if (widget->texture && widget->isActiveAndEnabled()) return widget->texture.get();
  return nullptr;
}

void DrawableWidget::Init() {
  if (!touchManager || !slateImage)
    throw Engine::InvalidOperationException(std::string("DrawableWidget needs its ") +
                                            (touchManager ? "slateImage" : "touchManager") +
                                            " set in the layout before Init");
  // Before SetBrush, which makes the brush on this texture.
  UseSize(screenWidth, screenHeight);
  const Tools::ToolRow& pen = *Tools::FindTool(BrushType::Pen);
  SetBrush(BrushType::Pen, pen.thicknesses[static_cast<std::size_t>(pen.firstStep)], pen.firstColor);
  // Subscribed last, because a touch uses both the texture and the brush.
  touchBeginHandle = touchManager->OnTouchBegin.Subscribe([this] { OnTouchBegin(); });
  touchEndHandle = touchManager->OnTouchEnd.Subscribe([this] { OnTouchEnd(); });
}

void DrawableWidget::SetBrush(BrushType type, int thickness, Engine::Color color) {
  const Tools::ToolRow* row = Tools::FindTool(type);
  // An unknown tool leaves the remembered settings untouched as well, so they still describe the
  // brush in use.
  if (!row) return;
  currentBrush = row->makeBrush(thickness, color, texture);
  brushType = type;
  brushThickness = thickness;
  brushColor = color;
}

void DrawableWidget::Clear() {
  Engine::Texture2D& board = Board();
  SetTexture(std::vector<Engine::Color32>(
      static_cast<std::size_t>(board.width()) * static_cast<std::size_t>(board.height()), canvasColor));
}

void DrawableWidget::NewBoard() {
  // Called only for its exception before Init; UseSize itself would go ahead and create a texture.
  Board();
  UseSize(screenWidth, screenHeight);
  // Needed in both cases: a new texture is not cleared, and one of unchanged size still holds the
  // last drawing.
  Clear();
}

void DrawableWidget::Open(const Engine::Texture2D& stored) {
  Board();
  // Taking over the stored size first is what makes the pixel count match in SetTexture.
  UseSize(stored.width(), stored.height());
  SetTexture(stored.GetPixels32());
}

// Worked out anew on each call, so it follows a moved or resized widget. Without a RectTransform
// the whole screen counts as the area.
BoardFit DrawableWidget::Fit() const {
  const Engine::Texture2D& board = Board();
  const auto area = gameObject()->GetComponent<Engine::UI::RectTransform>();
  return BoardFit(board.width(), board.height(),
                  area ? area->WorldRect()
                       : Engine::Rect{0.0f, 0.0f, static_cast<float>(screenWidth), static_cast<float>(screenHeight)});
}

std::vector<std::uint8_t> DrawableWidget::GetPNG() const { return Board().EncodeToPNG(); }

void DrawableWidget::SetTexture(std::span<const Engine::Color32> snapshot) {
  Engine::Texture2D& board = Board();
  const std::size_t expected = static_cast<std::size_t>(board.width()) * static_cast<std::size_t>(board.height());
  // Checked before anything is written, so a refused snapshot changes nothing. A board of 100 x 50
  // takes exactly 5000 pixels; 4999 or 5001 throw.
  if (snapshot.size() != expected)
    throw Engine::ArgumentException("A board of " + Engine::ToText(board.width()) + " x " +
                                        Engine::ToText(board.height()) + " needs " + Engine::ToText(expected) +
                                        " pixels, got " + Engine::ToText(snapshot.size()),
                                    "snapshot");
  board.SetPixels32(snapshot);
  board.Apply();
}

void DrawableWidget::Update() {
  if (pointerDown) Paint();
}

// Before drawing, so that the board shows where the frame's layout put the widget.
void DrawableWidget::LateUpdate() {
  if (texture) PlaceImage();
}

void DrawableWidget::OnDestroy() {
  // The subscriptions hold a bare this and the touch manager is shared, so it could otherwise call
  // into a destroyed widget.
  if (!touchManager) return;
  touchManager->OnTouchBegin.Unsubscribe(touchBeginHandle);
  touchManager->OnTouchEnd.Unsubscribe(touchEndHandle);
}

void DrawableWidget::OnTouchBegin() {
  pointerDown = true;
  // Painting here and not only in Update lets a tap that ends before the next Update still leave
  // its mark.
  Paint();
}

void DrawableWidget::Paint() { currentBrush->Execute(Fit().BoardPoint(touchManager->TouchPosition())); }

void DrawableWidget::OnTouchEnd() {
  pointerDown = false;
  currentBrush->Release();
  // After Release, so that the copy shows the board with the stroke finished.
  OnSnapshot.Raise(std::make_shared<const std::vector<Engine::Color32>>(Board().GetPixels32()));
}

Engine::Texture2D& DrawableWidget::Board() const {
  if (!texture) throw Engine::InvalidOperationException("DrawableWidget.Init has not run yet");
  return *texture;
}

void DrawableWidget::UseSize(int width, int height) {
  // The same size keeps the texture object and its drawing, so callers must fill the board
  // themselves.
  if (texture && texture->width() == width && texture->height() == height) return;
  texture = std::make_shared<Engine::Texture2D>(width, height, textureFormat, false);
  slateImage->SetTexture(texture);
  // The old brush was made on the previous texture and has to be replaced. During Init there is no
  // brush yet.
  if (currentBrush) SetBrush(brushType, brushThickness, brushColor);
  PlaceImage();
}

void DrawableWidget::PlaceImage() {
  const auto area = gameObject()->GetComponent<Engine::UI::RectTransform>();
  const auto image = slateImage->rectTransform();
  // On the widget's own object the picture is the area itself and cannot be placed inside it.
  if (!area || !image || image == area) return;
  const Engine::Rect rect = area->WorldRect();
  // The anchors below divide by both sides. Written as a negated test, it also turns away NaN.
  if (!(rect.width > 0.0f && rect.height > 0.0f)) return;
  const BoardFit fit = Fit();
  const Engine::Rect shown = fit.Shown();
  // Anchors are fractions of the area. A 100 x 100 board in a 200 x 100 area at the origin shows
  // from x = 50 to 150, giving 0.25 and 0.75 across and 0 and 1 upwards.
  const Engine::Vector2 anchorMin =
      fit.Fills() ? Engine::Vector2{0.0f, 0.0f}
                  : Engine::Vector2{(shown.x - rect.x) / rect.width, (shown.y - rect.y) / rect.height};
  const Engine::Vector2 anchorMax = fit.Fills() ? Engine::Vector2{1.0f, 1.0f}
                                                : Engine::Vector2{(shown.x + shown.width - rect.x) / rect.width,
                                                                  (shown.y + shown.height - rect.y) / rect.height};
  // Once a frame: the layout is touched only when the board moved.
  if (image->anchorMin() == anchorMin && image->anchorMax() == anchorMax &&
      image->anchoredPosition() == Engine::Vector2{} && image->sizeDelta() == Engine::Vector2{})
    return;
  image->SetAnchorMin(anchorMin);
  image->SetAnchorMax(anchorMax);
  // With no offset and no extra size the picture covers exactly the rectangle between its anchors.
  image->SetAnchoredPosition({});
  image->SetSizeDelta({});
}

}  // namespace Tabula::Slate::Delivery
