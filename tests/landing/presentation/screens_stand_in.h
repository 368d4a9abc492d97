#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/component.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/core/scene.h"
#include "src/board/public/i_slate_view.h"
#include "src/frame/navigation/navigator.h"
#include "src/landing/widgets/i_info_popup.h"

namespace Tabula::Landing::Testing {

// The board screen as the landing screen needs it: it keeps every project it was shown with.
class BoardStandIn final : public Engine::Component, public Slate::Presentation::ISlateView {
 public:
  using ProjectMaybe = Slate::Presentation::ProjectMaybe;
  using Snapshot = Slate::Core::Snapshot;
  using BrushType = Slate::Core::BrushType;

  void Init() override {}
  void Hide() override { gameObject()->SetActive(false); }
  void ShowWith(ProjectMaybe project) override {
    // Appending keeps the earlier calls, so a test can check how often the board was opened as
    // well as with what.
    shownWith.push_back(project);
    gameObject()->SetActive(true);
  }
  void UpdateHistoryButtons(bool, bool) override {}
  void SetSnapshot(Snapshot) override {}
  Engine::Event<ProjectMaybe, Snapshot>& OnProjectOpened() override { return projectOpened; }
  Engine::Event<bool>& OnPanelToggled() override { return panelToggled; }
  Engine::Event<BrushType>& OnBrushSelected() override { return brushSelected; }
  Engine::Event<BrushType, Engine::Color>& OnColorSelected() override { return colorSelected; }
  Engine::Event<BrushType, int>& OnStokeSelected() override { return strokeSelected; }
  Engine::Event<Snapshot>& OnHistorySnapshot() override { return snapshot; }
  // The events without arguments share this one object, so raising it reaches the handlers of
  // undo, redo, clear, save, share and exit alike.
  Engine::Event<>& OnUndo() override { return none; }
  Engine::Event<>& OnRedo() override { return none; }
  Engine::Event<>& OnClearSelected() override { return none; }
  // Shared with OnHistorySnapshot: raising either one runs the handlers of both.
  Engine::Event<Snapshot>& OnClearConfirmed() override { return snapshot; }
  Engine::Event<>& OnSaveSelected() override { return none; }
  Engine::Event<>& OnShareSelected() override { return none; }
  Engine::Event<std::shared_ptr<Engine::Texture2D>>& OnCloseProject() override { return closeProject; }
  Engine::Event<>& OnExitApp() override { return none; }
  Engine::Event<std::shared_ptr<Engine::Texture2D>>& OnAppQuit() override { return appQuit; }

  std::vector<ProjectMaybe> shownWith;

 private:
  Engine::Event<ProjectMaybe, Snapshot> projectOpened;
  Engine::Event<bool> panelToggled;
  Engine::Event<BrushType> brushSelected;
  Engine::Event<BrushType, Engine::Color> colorSelected;
  Engine::Event<BrushType, int> strokeSelected;
  Engine::Event<Snapshot> snapshot;
  Engine::Event<> none;
  Engine::Event<std::shared_ptr<Engine::Texture2D>> closeProject;
  Engine::Event<std::shared_ptr<Engine::Texture2D>> appQuit;
};

// The message popup: what it was last asked to show, with its two answers for the test to give.
class InfoPopupStandIn final : public Engine::Component, public InfoPopup::Presentation::IInfoPopup {
 public:
  void Init() override {}
  void Hide() override { gameObject()->SetActive(false); }
  void ShowWith(std::string text, std::function<void()> onOk, bool showCancel,
                std::function<void()> onCancel) override {
    this->text = std::move(text);
    this->onOk = std::move(onOk);
    this->showCancel = showCancel;
    // An empty onCancel becomes a function that does nothing, so a test can call it without
    // std::bad_function_call. onOk is kept as given.
    this->onCancel = onCancel ? std::move(onCancel) : [] {};
    gameObject()->SetActive(true);
  }

  std::string text;
  bool showCancel = false;
  std::function<void()> onOk;
  std::function<void()> onCancel;
};

// A real navigator over a views container holding the two stand-ins, initialised.
struct Screens {
  Screens() : navigator(std::make_shared<Orvane::Base::Navigation::Navigator>(views)) { navigator->InitializeViews(); }

  // Members are built in this order: views needs scene, the two children need views, and the
  // navigator comes last, when both children exist. Destruction runs in reverse, so scene outlives
  // the reference to views.
  Engine::Scene scene;
  Engine::GameObject& views = scene.CreateRoot("views");
  std::shared_ptr<BoardStandIn> board = views.AddChild("SlateView").AddComponent<BoardStandIn>();
  std::shared_ptr<InfoPopupStandIn> popup = views.AddChild("InfoPopupView").AddComponent<InfoPopupStandIn>();
  std::shared_ptr<Orvane::Base::Navigation::Navigator> navigator;
};

}  // namespace Tabula::Landing::Testing
