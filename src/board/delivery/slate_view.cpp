/*
 * Runs the board screen: taps on the tool panel change the brush, the page or the panel, and what
 * the user did goes out as events. Init wires it in a fixed order: layout check, drawable widget,
 * presenter, buttons, first tool. A tool tap goes through SelectTool, which updates the ToolState,
 * has ApplyBrush make the widget's brush from it and then moves the panel. Clearing and the back
 * key ask through Confirm, which works together with canExit, while saving and sharing answer
 * through Tell. Popup and button callbacks hold the view weakly, and OnDestroy releases the
 * presenter and the services.
 */
#include "src/board/delivery/slate_view.h"

#include <utility>

#include "platform/engine/core/game_object.h"
#include "platform/engine/input/input.h"
#include "platform/engine/system/date_time.h"
#include "platform/engine/system/exceptions.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/text.h"
#include "platform/sdk/gallery/gallery.h"
#include "platform/sdk/share/native_share.h"
#include "src/board/color_picker/i_color_picker_popup.h"
#include "src/board/recovery/i_board_recovery.h"
#include "src/board/tools/tool_table.h"
#include "src/frame/container/dependency_manager.h"
#include "src/frame/shared/layout_check.h"
#include "src/landing/metrics/tabula_metrics.h"
#include "src/landing/projects/project_service.h"
#include "src/landing/widgets/i_info_popup.h"

namespace Tabula::Slate::Delivery {
namespace {

using Core::BrushType;
using Engine::UI::RectTransform;
using InfoPopup::Presentation::IInfoPopup;
using Orvane::Base::Shared::Infrastructure::WhileAlive;
using Orvane::Utils::DependencyManager;

// The icons of the pen and the chalk show their colour a little darker.
constexpr float IconDarkening = 0.8f;
// Taken from the widget's canvasColor so that the eraser, which paints this colour, leaves the
// same white as a cleared board.
constexpr Engine::Color BoardBackground(DrawableWidget::canvasColor);

// The selector is a sibling of the tool buttons, so a button's local x can be used as the
// selector's target without conversion.
float LocalX(const Engine::UI::Button& button) {
  return button.gameObject()->GetComponent<RectTransform>()->localPosition().x;
}

void SetShown(const Engine::Component& component, bool shown) { component.gameObject()->SetActive(shown); }

// Makes a copy of its own: the widget goes on painting into the live texture, and a snapshot must
// not change with it.
Core::Snapshot PixelsOf(const Engine::Texture2D& texture) {
  return std::make_shared<const std::vector<Engine::Color32>>(texture.GetPixels32());
}

}  // namespace

// The parameter hides the member and is empty after the move, so the panel must read this->layout.
// That works because layout is declared before panel in the class and is therefore initialised
// first.
SlateView::SlateView(SlateViewLayout layout)
    : layout(std::move(layout)),
      panel(this->layout.panelAnimator, this->layout.toolSelector, this->layout.brushButtonsContent) {}

void SlateView::Init() {
  // Comes first because the steps below dereference the layout's fields without checking them.
  CheckLayout();
  navigator = DependencyManager::Resolve<Orvane::Base::Navigation::Navigator>();
  adShower = DependencyManager::Resolve<Orvane::Base::Ads::Public::IAdShower>();
  // Passes each finished stroke on as the view's own event, so listeners need only the view. The
  // callback holds a bare this, which is why OnDestroy has to unsubscribe it.
  snapshotHandle = layout.drawableWidget->OnSnapshot.Subscribe(
      [this](const Core::Snapshot& snapshot) { onHistorySnapshot.Raise(snapshot); });
  layout.drawableWidget->Init();
  presenter = std::make_unique<Presentation::SlatePresenter>(
      *this, navigator, DependencyManager::Resolve<Landing::Services::ProjectService>(),
      DependencyManager::Resolve<Metrics::TabulaMetrics>(), adShower,
      DependencyManager::Resolve<Services::IBoardRecovery>());
  BindButtons();
  // Needs the widget's Init to have run, since a brush is made on the board's texture. It also
  // raises onBrushSelected, which a presenter created after this point could not hear.
  PenTool();
  layout.drawableWidget->Clear();
}

// Besides null fields it checks the number of stroke pictures: UpdateBrushPropertiesViews indexes
// strokeSprites by thickness step without a bounds check, so there must be at least one per step.
void SlateView::CheckLayout() const {
  Orvane::Base::Shared::CheckLayout("SlateView", {
      {"drawableWidget", layout.drawableWidget != nullptr},
      {"panelAnimator", layout.panelAnimator != nullptr},
      {"togglePanelButton", layout.togglePanelButton != nullptr},
      {"penToolButton", layout.penToolButton != nullptr},
      {"chalkToolButton", layout.chalkToolButton != nullptr},
      {"eraserButton", layout.eraserButton != nullptr},
      {"colorButton", layout.colorButton != nullptr},
      {"strokeButton", layout.strokeButton != nullptr},
      {"strokeIcon", layout.strokeIcon != nullptr},
      {"strokeSprites", layout.strokeSprites.size() >= Tools::StrokeSteps()},
      {"penIcon", layout.penIcon != nullptr},
      {"chalkIcon", layout.chalkIcon != nullptr},
      {"colorIcon", layout.colorIcon != nullptr},
      {"toolSelector", layout.toolSelector != nullptr},
      {"brushButtonsContent", layout.brushButtonsContent != nullptr},
      {"undoText", layout.undoText != nullptr},
      {"undoButton", layout.undoButton != nullptr},
      {"redoText", layout.redoText != nullptr},
      {"redoButton", layout.redoButton != nullptr},
      {"clearButton", layout.clearButton != nullptr},
      {"saveButton", layout.saveButton != nullptr},
      {"shareButton", layout.shareButton != nullptr},
      {"backButton", layout.backButton != nullptr},
  });
}

// Undo and redo have no method of their own and only raise their events; the board changes when
// SetSnapshot is called with the pixels to show.
void SlateView::BindButtons() {
  const std::pair<Engine::UI::Button*, std::function<void()>> bindings[] = {
      {layout.togglePanelButton.get(), Call(&SlateView::TogglePanel)},
      {layout.penToolButton.get(), Call(&SlateView::PenTool)},
      {layout.chalkToolButton.get(), Call(&SlateView::ChalkTool)},
      {layout.eraserButton.get(), Call(&SlateView::EraserTool)},
      {layout.strokeButton.get(), Call(&SlateView::StrokeTool)},
      {layout.colorButton.get(), Call(&SlateView::ColorTool)},
      {layout.undoButton.get(), WhileAlive(*this, [](SlateView& view) { view.onUndo.Raise(); })},
      {layout.redoButton.get(), WhileAlive(*this, [](SlateView& view) { view.onRedo.Raise(); })},
      {layout.clearButton.get(), Call(&SlateView::ClearTool)},
      {layout.saveButton.get(), Call(&SlateView::SaveTool)},
      {layout.shareButton.get(), Call(&SlateView::ShareTool)},
      {layout.backButton.get(), Call(&SlateView::CloseProject)},
  };
  // Every action holds the view weakly, so the buttons need not be unsubscribed.
  for (const auto& [button, action] : bindings) button->onClick.Subscribe(action);
}

void SlateView::ShowWith(Presentation::ProjectMaybe projectData) {
  DrawableWidget& board = *layout.drawableWidget;
  // Null both without a project and for a project that has no board texture; either way a blank
  // board opens.
  const auto stored = projectData.HasValue() ? projectData.Value()->GetBoardTexture() : nullptr;
  // A board that did not decode opens as a new one; the presenter keeps the stored one unless it changes.
  if (stored && !projectData.Value()->BoardUnreadable())
    board.Open(*stored);
  else
    board.NewBoard();
  gameObject()->SetActive(true);
  panel.Open();
  // Raised last, when the board already has its final size and content. The pixels are those on
  // show, so for an unreadable stored board they are the blank ones.
  onProjectOpened.Raise(projectData, PixelsOf(*board.GetTexture()));
}

void SlateView::Hide() { gameObject()->SetActive(false); }

// Button and label are separate objects and must be switched together, or a label would stay
// behind without its button.
void SlateView::UpdateHistoryButtons(bool undoEnabled, bool redoEnabled) {
  SetShown(*layout.undoButton, undoEnabled);
  SetShown(*layout.undoText, undoEnabled);
  SetShown(*layout.redoButton, redoEnabled);
  SetShown(*layout.redoText, redoEnabled);
}

// The snapshot must not be null and must have exactly the board's pixel count, or the widget
// throws. The widget raises OnSnapshot only at the end of a touch, so restoring pixels here does
// not report a new stroke.
void SlateView::SetSnapshot(Core::Snapshot snapshot) { layout.drawableWidget->SetTexture(*snapshot); }

void SlateView::Update() {
  if (!canExit || !Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) return;
  // Cleared before the popup opens, so that further presses of the key do not stack a second
  // question on the first. Either answer in Confirm sets it again.
  canExit = false;
  Confirm("Close project?", Call(&SlateView::CloseProject));
}

void SlateView::OnApplicationQuit() { onAppQuit.Raise(layout.drawableWidget->GetTexture()); }

void SlateView::OnDestroy() {
  panel.Stop();
  // The handle is still 0 when Init did not get as far as subscribing; the layout may then have no
  // widget at all.
  if (snapshotHandle != 0) layout.drawableWidget->OnSnapshot.Unsubscribe(snapshotHandle);
  // The navigator holds every view: letting go of it and of the presenter, which holds it too,
  // ends the loop so that the view and its history can go with the scene.
  presenter.reset();
  navigator.reset();
  adShower.reset();
}

void SlateView::PenTool() { SelectTool(BrushType::Pen, *layout.penToolButton); }

void SlateView::ChalkTool() { SelectTool(BrushType::Chalk, *layout.chalkToolButton); }

void SlateView::EraserTool() { SelectTool(BrushType::Eraser, *layout.eraserButton); }

// The tool is set first because ApplyBrush reads the current tool. For the eraser the property
// views are skipped: ColorOf would throw for it, and the brush buttons that show those values are
// moved out of reach anyway.
void SlateView::SelectTool(BrushType tool, const Engine::UI::Button& button) {
  tools.SetCurrentTool(tool);
  ApplyBrush();
  if (tools.HasColor(tool)) {
    UpdateBrushPropertiesViews();
    panel.ShowBrushButtons();
  } else {
    panel.HideBrushButtons();
  }
  panel.MoveSelector(LocalX(button));
  onBrushSelected.Raise(tool);
}

// The colour and stroke actions need the current tool's colour, which the eraser does not have. The
// layout keeps their buttons out of reach while it is current; this keeps a stray tap harmless.
void SlateView::StrokeTool() {
  if (!tools.HasColor(tools.CurrentTool())) return;
  NextStroke();
  // Raised after the change, so it carries the new step: a tap at step 0 reports 1.
  onStokeSelected.Raise(tools.CurrentTool(), tools.StepOf(tools.CurrentTool()));
}

void SlateView::NextStroke() {
  tools.NextStroke();
  UpdateBrushPropertiesViews();
  ApplyBrush();
}

void SlateView::ColorTool() {
  if (!tools.HasColor(tools.CurrentTool())) return;
  // The answer comes after this method has returned, so the callback and the starting colour are
  // captured by value.
  const auto onPick = WhileAlive(*this, [](SlateView& view, Engine::Color color) { view.ColorPicked(color); });
  const Engine::Color current = tools.ColorOf(tools.CurrentTool());
  navigator->OpenPopup<Presentation::IColorPickerPopup>(
      [onPick, current](Presentation::IColorPickerPopup& popup) { popup.ShowWith(onPick, current); });
}

// The colour goes to the tool that is current when the answer arrives. That must be a tool with a
// colour: SetColor adds an entry for one that has none, and HasColor would then be true for it.
void SlateView::ColorPicked(Engine::Color color) {
  const BrushType tool = tools.CurrentTool();
  tools.SetColor(tool, color);
  UpdateBrushPropertiesViews();
  ApplyBrush();
  onColorSelected.Raise(tool, color);
}

// A brush gets its thickness and colour when it is made, so this has to run after every change of
// tool, step or colour; otherwise the board goes on being painted with the old settings.
void SlateView::ApplyBrush() {
  const BrushType tool = tools.CurrentTool();
  layout.drawableWidget->SetBrush(tool, tools.ThicknessOf(tool), tools.PaintOf(tool, BoardBackground));
}

// Requires a current tool that has a colour. Pen and chalk icons both show their own tool's colour
// whichever is current, darkened so that a channel of 0.5 becomes 0.4; colorIcon shows the current
// colour unchanged.
void SlateView::UpdateBrushPropertiesViews() {
  layout.colorIcon->SetColor(tools.ColorOf(tools.CurrentTool()));
  layout.penIcon->SetColor(tools.ColorOf(BrushType::Pen).RGBMultiplied(IconDarkening));
  layout.chalkIcon->SetColor(tools.ColorOf(BrushType::Chalk).RGBMultiplied(IconDarkening));
  layout.strokeIcon->SetSprite(layout.strokeSprites[static_cast<std::size_t>(tools.StepOf(tools.CurrentTool()))]);
}

void SlateView::TogglePanel() { onPanelToggled.Raise(panel.Toggle()); }

void SlateView::ClearTool() {
  canExit = false;
  onClearSelected.Raise();
  // The bare this is enough here, because Confirm runs the action inside a WhileAlive callback.
  // Clear comes before PixelsOf so that the event carries the blank page and not the old drawing.
  Confirm("Page will be cleared", [this] {
    layout.drawableWidget->Clear();
    onClearConfirmed.Raise(PixelsOf(*layout.drawableWidget->GetTexture()));
  });
}

void SlateView::Confirm(std::string text, std::function<void()> onOk) {
  if (panel.Opened()) TogglePanel();
  // Builds both answers with the same ending; cancel merely has an empty action. The panel is
  // closed by now, so the toggle at the end opens it, even if it was already closed when the
  // question was asked.
  const auto answered = [this](std::function<void()> action) {
    return WhileAlive(*this, [action = std::move(action)](SlateView& view) {
      action();
      view.canExit = true;
      view.TogglePanel();
    });
  };
  navigator->OpenPopup<IInfoPopup>([text = std::move(text), onOk = answered(onOk), onCancel = answered([] {})](
                                       IInfoPopup& popup) { popup.ShowWith(text, onOk, true, onCancel); });
}

// Unlike Confirm it leaves canExit alone and does not bring the panel back: onOk has to do that,
// as the callbacks of SaveTool and ShareTool do.
void SlateView::Tell(std::string text, std::function<void()> onOk) {
  if (panel.Opened()) TogglePanel();
  navigator->OpenPopup<IInfoPopup>(
      [text = std::move(text), onOk = std::move(onOk)](IInfoPopup& popup) { popup.ShowWith(text, onOk, false); });
}

void SlateView::SaveTool() {
  // Reports the tap, not the result: it is raised before the image is encoded, and a failed save
  // has raised it too.
  onSaveSelected.Raise();
  const std::string fileName = Engine::DateTime::Now().ToString("yyyy-MM-dd HH:mm:ss") + ".png";
  Sdk::Gallery::SharedGallery().Get()->SaveImageToGallery(
      layout.drawableWidget->GetPNG(), AlbumName, fileName,
      WhileAlive(*this, [](SlateView& view, bool success, const std::string& path) {
        view.Tell(success ? "Image saved: " + path : "Failed to save", view.Call(&SlateView::TogglePanel));
      }));
}

void SlateView::ShareTool() {
  onShareSelected.Raise();
  Sdk::Share::NativeShare().AddFile(*layout.drawableWidget->GetTexture(), "Image.png").Share();
  // Shown straight after Share returns, without looking at an outcome. The interstitial is tried
  // only once the user presses OK.
  Tell("Sharing...", WhileAlive(*this, [](SlateView& view) {
         view.adShower->TryToShowInterstitial({}, Presentation::SlatePresenter::InterstitialPlacementShare);
         view.TogglePanel();
       }));
}

// The back button comes here directly, the back key only after a confirmed question. The event
// carries the live texture, not a copy, and hiding the view is left to whoever handles it.
void SlateView::CloseProject() { onCloseProject.Raise(layout.drawableWidget->GetTexture()); }

}  // namespace Tabula::Slate::Delivery
