#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/component.h"
#include "platform/engine/system/event.h"
#include "platform/engine/texture/texture2d.h"
#include "src/ads/public/i_ad_shower.h"
#include "src/board/delivery/panel_slide.h"
#include "src/board/delivery/tool_state.h"
#include "src/board/drawable_widget.h"
#include "src/board/public/i_slate_view.h"
#include "src/board/presentation/slate_presenter.h"
#include "src/frame/navigation/navigator.h"
#include "src/frame/shared/while_alive.h"

namespace Engine::UI {
class Animator;
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace Engine::UI

namespace Tabula::Slate::Delivery {

// The scene's objects behind the board view's fields; the screen layout fills every one.
struct SlateViewLayout {
  std::shared_ptr<DrawableWidget> drawableWidget;
  // The tool panel's state machine, with the bool parameter "opened".
  std::shared_ptr<Engine::UI::Animator> panelAnimator;
  std::shared_ptr<Engine::UI::Button> togglePanelButton;
  std::shared_ptr<Engine::UI::Button> penToolButton;
  std::shared_ptr<Engine::UI::Button> chalkToolButton;
  std::shared_ptr<Engine::UI::Button> eraserButton;
  std::shared_ptr<Engine::UI::Button> colorButton;
  std::shared_ptr<Engine::UI::Button> strokeButton;
  std::shared_ptr<Engine::UI::Image> strokeIcon;
  // One picture per thickness step, by step.
  std::vector<std::shared_ptr<Engine::Texture2D>> strokeSprites;
  std::shared_ptr<Engine::UI::Image> penIcon;
  std::shared_ptr<Engine::UI::Image> chalkIcon;
  std::shared_ptr<Engine::UI::Image> colorIcon;
  // Slides under the current tool's button; a sibling of the tool buttons.
  std::shared_ptr<Engine::UI::RectTransform> toolSelector;
  // Holds the colour and stroke buttons: reachable at local x = 0, out of reach at 30.
  std::shared_ptr<Engine::UI::RectTransform> brushButtonsContent;
  std::shared_ptr<Engine::UI::Text> undoText;
  std::shared_ptr<Engine::UI::Button> undoButton;
  std::shared_ptr<Engine::UI::Text> redoText;
  std::shared_ptr<Engine::UI::Button> redoButton;
  std::shared_ptr<Engine::UI::Button> clearButton;
  std::shared_ptr<Engine::UI::Button> saveButton;
  std::shared_ptr<Engine::UI::Button> shareButton;
  std::shared_ptr<Engine::UI::Button> backButton;
};

// The board screen: the drawable surface under a tool panel that slides in and out. Owns the tool
// state and applies it to the surface; runs the flows that need the user interface (the clear and
// close confirmations, saving to the gallery, sharing) and hands every decision about projects,
// history and ads to its presenter as an event.
class SlateView final : public Engine::Component, public Presentation::ISlateView {
 public:
  static constexpr const char* AlbumName = "Slate";
  static constexpr float BrushButtonsTweenSeconds = PanelSlide::BrushButtonsTweenSeconds;
  static constexpr float SelectorTweenSeconds = PanelSlide::SelectorTweenSeconds;
  // brushButtonsContent's local x with the colour and stroke buttons shown and hidden.
  static constexpr float BrushButtonsShownX = PanelSlide::BrushButtonsShownX;
  static constexpr float BrushButtonsHiddenX = PanelSlide::BrushButtonsHiddenX;

  explicit SlateView(SlateViewLayout layout);

  Engine::Event<Presentation::ProjectMaybe, Core::Snapshot>& OnProjectOpened() override { return onProjectOpened; }
  Engine::Event<bool>& OnPanelToggled() override { return onPanelToggled; }
  Engine::Event<Core::BrushType>& OnBrushSelected() override { return onBrushSelected; }
  Engine::Event<Core::BrushType, Engine::Color>& OnColorSelected() override { return onColorSelected; }
  Engine::Event<Core::BrushType, int>& OnStokeSelected() override { return onStokeSelected; }
  Engine::Event<Core::Snapshot>& OnHistorySnapshot() override { return onHistorySnapshot; }
  Engine::Event<>& OnUndo() override { return onUndo; }
  Engine::Event<>& OnRedo() override { return onRedo; }
  Engine::Event<>& OnClearSelected() override { return onClearSelected; }
  Engine::Event<Core::Snapshot>& OnClearConfirmed() override { return onClearConfirmed; }
  Engine::Event<>& OnSaveSelected() override { return onSaveSelected; }
  Engine::Event<>& OnShareSelected() override { return onShareSelected; }
  Engine::Event<std::shared_ptr<Engine::Texture2D>>& OnCloseProject() override { return onCloseProject; }
  Engine::Event<>& OnExitApp() override { return onExitApp; }
  Engine::Event<std::shared_ptr<Engine::Texture2D>>& OnAppQuit() override { return onAppQuit; }

  // Once, by the navigator. Throws InvalidOperationException naming the first field the layout left unset.
  void Init() override;
  void Hide() override;
  // A white board of the screen's size, or the project's board at its own size (shown fitted to the
  // screen when that differs); the panel open; then OnProjectOpened with the board's pixels.
  void ShowWith(Presentation::ProjectMaybe projectData) override;
  void UpdateHistoryButtons(bool undoEnabled, bool redoEnabled) override;
  void SetSnapshot(Core::Snapshot snapshot) override;

 protected:
  // The back key, while the view is active.
  void Update() override;
  void OnDestroy() override;
  // Only while the board is open: the drawing goes to the presenter to be kept.
  void OnApplicationQuit() override;

 private:
  void PenTool();
  void ChalkTool();
  void EraserTool();
  void StrokeTool();
  void NextStroke();
  void ColorTool();
  void UpdateBrushPropertiesViews();
  void ClearTool();
  void TogglePanel();
  void SaveTool();
  void ShareTool();
  void CloseProject();

  void CheckLayout() const;
  void BindButtons();
  // Every tool alike: the tool with its own step, and its colour when it takes one, with the brush
  // buttons in reach only then; the selector under its button.
  void SelectTool(Core::BrushType tool, const Engine::UI::Button& button);
  // The surface's brush from the current tool's settings.
  void ApplyBrush();
  // The panel out of the way, then a question with OK and cancel; either answer lets the back key
  // work again and toggles the panel. canExit is the caller's to clear first.
  void Confirm(std::string text, std::function<void()> onOk);
  // The panel out of the way, then a message with OK only.
  void Tell(std::string text, std::function<void()> onOk);
  // The colour picker's answer for the current tool.
  void ColorPicked(Engine::Color color);
  // member on this view, for callbacks that may come after the view is gone: then they do nothing.
  std::function<void()> Call(void (SlateView::*member)()) {
    return Orvane::Base::Shared::Infrastructure::WhileAlive(*this, [member](SlateView& view) { (view.*member)(); });
  }

  Engine::Event<Presentation::ProjectMaybe, Core::Snapshot> onProjectOpened;
  Engine::Event<bool> onPanelToggled;
  Engine::Event<Core::BrushType> onBrushSelected;
  Engine::Event<Core::BrushType, Engine::Color> onColorSelected;
  Engine::Event<Core::BrushType, int> onStokeSelected;
  Engine::Event<Core::Snapshot> onHistorySnapshot;
  Engine::Event<> onUndo;
  Engine::Event<> onRedo;
  Engine::Event<> onClearSelected;
  Engine::Event<Core::Snapshot> onClearConfirmed;
  Engine::Event<> onSaveSelected;
  Engine::Event<> onShareSelected;
  Engine::Event<std::shared_ptr<Engine::Texture2D>> onCloseProject;
  Engine::Event<> onExitApp;
  Engine::Event<std::shared_ptr<Engine::Texture2D>> onAppQuit;

  SlateViewLayout layout;
  ToolState tools;
  PanelSlide panel;
  // False only while the clear or the close confirmation is open: the back key waits for its answer.
  bool canExit = true;
  std::shared_ptr<Orvane::Base::Navigation::Navigator> navigator;
  std::shared_ptr<Orvane::Base::Ads::Public::IAdShower> adShower;
  Engine::Event<Core::Snapshot>::Handle snapshotHandle = 0;
  // After the events it listens to, so that it goes first.
  std::unique_ptr<Presentation::SlatePresenter> presenter;
};

}  // namespace Tabula::Slate::Delivery
