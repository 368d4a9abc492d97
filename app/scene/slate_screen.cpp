/*
 * Builds the board screen as a tree of UI objects and hands the view the parts it drives. The
 * steps for the board, the panel and the panel's two rows add objects under the parent they are
 * given and store components in one SlateViewLayout passed by reference. BuildSlateScreen moves
 * that layout into the SlateView last, so it has to be complete by then. The order of creation
 * matters as well: siblings added later lie over earlier ones, both in the picture and under the
 * finger.
 */
#include "app/scene/slate_screen.h"

#include <string>
#include <vector>

#include "app/scene/banner_clearance.h"
#include "app/scene/buttons.h"
#include "app/scene/icons.h"
#include "app/scene/palette.h"
#include "app/scene/panel_animation.h"
#include "app/scene/reachable_at_rest.h"
#include "app/scene/scene_parts.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/ui/animator.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/raw_image.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/text.h"
#include "src/board/delivery/slate_view.h"
#include "src/board/drawable_widget.h"
#include "src/board/tools/tool_table.h"
#include "src/board/touch_manager.h"

namespace Tabula::App {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using Slate::Delivery::SlateView;
using Slate::Delivery::SlateViewLayout;
using namespace SceneParts;
namespace UI = Engine::UI;

// The height is used up exactly, from the bottom: 28 margin, 170 tool row, 26 gap, 170 action row,
// 36 margin, 430 in all. A change to RowHeight or to either row's offset has to be balanced here.
constexpr float PanelHeight = 430.0f;
constexpr Vector2 HandleSize{260.0f, 96.0f};
constexpr float RowHeight = 170.0f;
// Neighbouring tools stand 175 apart, so buttons 160 wide leave 15 units between their touch
// areas.
constexpr Vector2 ToolButtonSize{160.0f, 160.0f};
constexpr float ToolIconSize = 104.0f;
// As tall as the row, so the touch area reaches down behind the caption as well as the icon.
constexpr Vector2 ActionButtonSize{160.0f, RowHeight};
constexpr float ActionIconSize = 76.0f;
constexpr float ActionPitch = 175.0f;

// Tool row positions, from the row's centre: three tools, a rule, the two brush buttons.
constexpr float PenX = -378.0f;
constexpr float ChalkX = -203.0f;
constexpr float EraserX = -28.0f;
// Halfway between the eraser and the colour button: (-28 + 202) / 2 = 87.
constexpr float SeparatorX = 87.0f;
constexpr float ColorX = 202.0f;
constexpr float StrokeX = 377.0f;

// Every object passed here needs a RectTransform; the result is used without a check.
std::shared_ptr<UI::RectTransform> RectOf(const GameObject& object) { return object.GetComponent<UI::RectTransform>(); }

SceneParts::IconButton AddToolButton(GameObject& row, const std::string& name, const std::string& iconName, float x,
                                     std::shared_ptr<Engine::Texture2D> icon, Color tint) {
  auto tool = AddIconButton(row, name, {x, 0.0f}, ToolButtonSize, std::move(icon), ToolIconSize, tint);
  tool.icon->gameObject()->SetName(iconName);
  AddOutline(*tool.icon->gameObject(), Palette::ToolIconEdge, 2.0f);
  return tool;
}

// Both parts are returned because the view's layout keeps the captions of undo and redo, while the
// other actions keep only their button.
struct ActionButton {
  std::shared_ptr<UI::Button> button;
  std::shared_ptr<UI::Text> caption;
};

// An icon with its caption underneath; the caption is a sibling, shown and hidden on its own.
ActionButton AddActionButton(GameObject& row, const std::string& name, int slot, const std::string& caption,
                             std::shared_ptr<Engine::Texture2D> icon) {
  // Subtracting 2.5 centres six slots, 0 to 5, on the row: slot 0 lies at -437.5 and slot 5 at
  // 437.5. With buttons 160 wide the row ends at 517.5 on either side, inside the 540 of the half
  // width. A seventh action needs a new offset and a smaller pitch.
  const float x = (static_cast<float>(slot) - 2.5f) * ActionPitch;
  auto action = AddIconButton(row, name + "Button", {x, 0.0f}, ActionButtonSize, std::move(icon), ActionIconSize,
                              Palette::Ink, 20.0f);
  auto& label = AddCentred(row, name + "Text", {x, -56.0f}, {ActionButtonSize.x, 44.0f});
  return {action.button, AddLabel(label, caption, 30.0f, Palette::Muted)};
}

void AddBoard(GameObject& screen, SlateViewLayout& layout) {
  auto touchManager = AddStretched(screen, "touchManager").AddComponent<Slate::Delivery::TouchManager>();
  auto& board = AddStretched(screen, "drawableWidget");
  // The desk round a board that does not fill the screen. It is what the finger touches, over the board
  // too, so that a stroke going off the board's edge goes on; the board's picture takes no touch.
  AddImage(board, nullptr, Palette::Desk, true);
  auto slateImage = AddStretched(board, "slateImage").AddComponent<UI::RawImage>();
  slateImage->SetRaycastTarget(false);
  layout.drawableWidget = board.AddComponent<Slate::Delivery::DrawableWidget>();
  // The widget finds its picture and its touch source through these fields, not by a search, so
  // both are set before the view receives the widget.
  layout.drawableWidget->slateImage = slateImage;
  layout.drawableWidget->touchManager = touchManager;
}

void AddActionRow(GameObject& panel, SlateViewLayout& layout) {
  auto& row = AddRect(panel, "actionButtons", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -36.0f}, {ReferenceWidth, RowHeight});
  const int side = Pixels(ActionIconSize);
  layout.backButton = AddActionButton(row, "back", 0, "Back", Icons::Back(side)).button;
  const auto undo = AddActionButton(row, "undo", 1, "Undo", Icons::Undo(side));
  layout.undoButton = undo.button;
  layout.undoText = undo.caption;
  const auto redo = AddActionButton(row, "redo", 2, "Redo", Icons::Redo(side));
  layout.redoButton = redo.button;
  layout.redoText = redo.caption;
  layout.clearButton = AddActionButton(row, "clear", 3, "Clear", Icons::Clear(side)).button;
  layout.saveButton = AddActionButton(row, "save", 4, "Save", Icons::Save(side)).button;
  layout.shareButton = AddActionButton(row, "share", 5, "Share", Icons::Share(side)).button;
}

void AddToolRow(GameObject& panel, SlateViewLayout& layout) {
  auto& row = AddRect(panel, "toolButtons", {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 28.0f}, {ReferenceWidth, RowHeight});
  const int side = Pixels(ToolIconSize);

  // Added before the tool buttons so that the highlight lies behind their icons. It starts at the
  // pen's place, matching the tool the stroke button is set up for below.
  auto& selector = AddCentred(row, "toolSelector", {PenX, 0.0f}, {150.0f, 150.0f});
  AddImage(selector, Icons::RoundedSquare(Pixels(150.0f)), Palette::ToolSelector, false);
  layout.toolSelector = RectOf(selector);

  const auto pen = AddToolButton(row, "penToolButton", "penIcon", PenX, Icons::Pen(side), Palette::TintedByTheView);
  layout.penToolButton = pen.button;
  layout.penIcon = pen.icon;
  const auto chalk =
      AddToolButton(row, "chalkToolButton", "chalkIcon", ChalkX, Icons::Chalk(side), Palette::TintedByTheView);
  layout.chalkToolButton = chalk.button;
  layout.chalkIcon = chalk.icon;
  layout.eraserButton =
      AddToolButton(row, "eraserButton", "eraserIcon", EraserX, Icons::Eraser(side), Palette::EraserIcon).button;

  AddImage(AddCentred(row, "toolRule", {SeparatorX, 0.0f}, {4.0f, 112.0f}), nullptr, Palette::Rule, false);

  // A container of the row's own size and centre, so ColorX and StrokeX mean the same inside it as
  // in the row while it rests at x = 0, and moving it slides both buttons together.
  auto& brushButtons =
      AddCentred(row, "brushButtonsContent", {SlateView::BrushButtonsShownX, 0.0f}, {ReferenceWidth, RowHeight});
  layout.brushButtonsContent = RectOf(brushButtons);
  // The last argument is a distance, yet the hidden position is passed: the two agree because the
  // shown position is 0. The hidden position must stay positive, or the buttons would not fade.
  brushButtons.AddComponent<ReachableAtRest>(layout.brushButtonsContent, brushButtons.AddComponent<UI::CanvasGroup>(),
                                             SlateView::BrushButtonsShownX, SlateView::BrushButtonsHiddenX);
  const auto color =
      AddToolButton(brushButtons, "colorButton", "colorIcon", ColorX, Icons::Swatch(side), Palette::TintedByTheView);
  layout.colorButton = color.button;
  layout.colorIcon = color.icon;
  // Sprites go in by step number, so a stroke step is also its index in strokeSprites. The list
  // has to be filled before the stroke button takes its first picture from it.
  for (std::size_t step = 0; step < Slate::Tools::StrokeSteps(); ++step)
    layout.strokeSprites.push_back(Icons::Stroke(static_cast<int>(step), side));
  // The pen is the first tool, at its first step.
  const auto firstStep = static_cast<std::size_t>(Slate::Tools::FindTool(Slate::Core::BrushType::Pen)->firstStep);
  const auto stroke = AddToolButton(brushButtons, "strokeButton", "strokeIcon", StrokeX,
                                    layout.strokeSprites[firstStep], Palette::Ink);
  layout.strokeButton = stroke.button;
  layout.strokeIcon = stroke.icon;
}

void AddPanel(GameObject& screen, SlateViewLayout& layout) {
  auto& panel = AddRect(screen, "toolPanel", {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, {ReferenceWidth, PanelHeight});
  auto panelRect = RectOf(panel);
  // Replaces the centred anchors with ones along the parent's bottom edge: a width delta of 0
  // makes the panel as wide as its parent, while the rows stay 1080 wide in its middle. The pivot
  // remains at the bottom, so anchored y 0 is fully open.
  panelRect->SetAnchorMin({0.0f, 0.0f});
  panelRect->SetAnchorMax({1.0f, 0.0f});
  panelRect->SetSizeDelta({0.0f, PanelHeight});

  AddImage(AddRect(panel, "panelShadow", {0.5f, 1.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, {ReferenceWidth * 2.0f, 40.0f}),
           Icons::UpwardShadow(Pixels(40.0f), 0.16f), Palette::White, false);

  // The handle: a tab on the panel's top edge that stays on the screen when the panel is down.
  auto& handle = AddRect(panel, "togglePanelButton", {0.5f, 1.0f}, {0.5f, 0.0f}, {0.0f, -1.0f}, HandleSize);
  layout.togglePanelButton = MakeButton(
      handle, Icons::RoundedRect(Pixels(HandleSize.x), Pixels(HandleSize.y), static_cast<float>(Pixels(40.0f)), true),
      Palette::Paper);
  AddOutline(handle, Palette::HandleEdge, 2.0f);
  const auto chevron = AddButtonIcon(*layout.togglePanelButton, "chevron", Icons::Chevron(Pixels(72.0f)), 72.0f,
                                     Palette::Muted, {0.0f, -4.0f});

  // Comes after the handle, which reaches one unit below the panel's top edge, so the background
  // covers the handle's lower outline and tab and panel look like one piece. It takes the pointer,
  // so a touch between the buttons does not reach the board.
  AddImage(AddStretched(panel, "panelBackground"), nullptr, Palette::Paper, true);
  AddActionRow(panel, layout);
  AddImage(AddRect(panel, "rowRule", {0.5f, 0.0f}, {0.5f, 0.5f}, {0.0f, 28.0f + RowHeight + 8.0f}, {960.0f, 3.0f}),
           nullptr, Palette::Rule, false);
  AddToolRow(panel, layout);

  // Closed is one full panel height down, y = -430, which leaves just the handle, standing on the
  // panel's top edge, in view.
  layout.panelAnimator = panel.AddComponent<UI::Animator>(
      PanelAnimation::Make(panelRect, RectOf(*chevron->gameObject()), 0.0f, -PanelHeight));
}

}  // namespace

std::shared_ptr<SlateView> BuildSlateScreen(GameObject& viewsContainer) {
  auto& screen = AddStretched(viewsContainer, "SlateView");
  SlateViewLayout layout;
  AddBoard(screen, layout);
  // The board stays where it is; only the panel moves clear of a banner.
  AddPanel(AddBannerClearArea(screen, "panelDock"), layout);
  return screen.AddComponent<SlateView>(std::move(layout));
}

}  // namespace Tabula::App
