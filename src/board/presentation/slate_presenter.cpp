#include "src/board/presentation/slate_presenter.h"

#include <string>
#include <utility>

#include "platform/engine/core/application.h"
#include "platform/engine/core/time.h"
#include "platform/engine/system/exceptions.h"
#include "platform/engine/system/guid.h"
#include "src/board/presentation/history_type.h"
#include "src/landing/presentation/i_landing_view.h"
#include "src/landing/projects/project_store_exception.h"
#include "src/landing/widgets/info_message.h"
#include "src/utils/maybe/maybe_convertions.h"
#include "src/utils/maybe/maybe_side_effects.h"

namespace Tabula::Slate::Presentation {

using Core::BrushType;
using Core::HistoryType;
using Core::Snapshot;
using Orvane::Utils::MaybeConvertions;
using Orvane::Utils::MaybeSideEffects;

SlatePresenter::SlatePresenter(ISlateView& view, std::shared_ptr<Orvane::Base::Navigation::Navigator> navigator,
                               std::shared_ptr<Landing::Services::ProjectService> projectService,
                               std::shared_ptr<Metrics::TabulaMetrics> metrics,
                               std::shared_ptr<Orvane::Base::Ads::Public::IAdShower> adShower)
    : view(view),
      navigator(std::move(navigator)),
      projectService(std::move(projectService)),
      metrics(std::move(metrics)),
      adShower(std::move(adShower)) {
  subscriptions.Listen(view.OnProjectOpened(),
                       [this](ProjectMaybe project, Snapshot start) { OnProjectOpened(project, start); });
  subscriptions.Listen(view.OnPanelToggled(), [this](bool newState) { OnPanelToggled(newState); });
  subscriptions.Listen(view.OnBrushSelected(), [this](BrushType brush) { OnBrushSelected(brush); });
  subscriptions.Listen(view.OnColorSelected(),
                       [this](BrushType brush, Engine::Color color) { OnColorSelected(brush, color); });
  subscriptions.Listen(view.OnStokeSelected(),
                       [this](BrushType brush, int stroke) { OnStrokeSelected(brush, stroke); });
  subscriptions.Listen(view.OnHistorySnapshot(), [this](Snapshot snapshot) { OnHistorySnapshot(std::move(snapshot)); });
  subscriptions.Listen(view.OnUndo(), [this] { OnUndo(); });
  subscriptions.Listen(view.OnRedo(), [this] { OnRedo(); });
  subscriptions.Listen(view.OnClearSelected(), [this] { OnClearSelected(); });
  subscriptions.Listen(view.OnClearConfirmed(), [this](Snapshot snapshot) { OnClearConfirmed(std::move(snapshot)); });
  subscriptions.Listen(view.OnSaveSelected(), [this] { OnSaveSelected(); });
  subscriptions.Listen(view.OnShareSelected(), [this] { OnShareSelected(); });
  subscriptions.Listen(view.OnCloseProject(),
                       [this](const std::shared_ptr<Engine::Texture2D>& board) { CloseProject(board); });
  subscriptions.Listen(view.OnExitApp(), [this] { OnExitApp(); });
}

void SlatePresenter::OnProjectOpened(ProjectMaybe project, Snapshot startSnapshot) {
  currentProject = std::move(project);
  history.emplace(HistoryCapacity, std::move(startSnapshot));
  RefreshHistoryButtons();
  // The view has loaded the board by now, so the project knows whether it decoded.
  keepStoredBoard = currentProject.HasValue() && currentProject.Value()->BoardUnreadable();
  if (keepStoredBoard) InfoPopup::Presentation::ShowMessage(*navigator, UnreadableBoardText);
}

void SlatePresenter::OnPanelToggled(bool newState) { metrics->PanelToggled(newState); }

void SlatePresenter::OnBrushSelected(BrushType newBrush) { metrics->BrushSelected(newBrush); }

void SlatePresenter::OnColorSelected(BrushType currentBrush, Engine::Color color) {
  metrics->ColorSelected(currentBrush, color);
}

void SlatePresenter::OnStrokeSelected(BrushType currentBrush, int newStroke) {
  metrics->StrokeSelected(currentBrush, newStroke);
}

void SlatePresenter::OnHistorySnapshot(Snapshot snapshot) {
  keepStoredBoard = false;
  CurrentHistory().AddSnapshot(std::move(snapshot));
  RefreshHistoryButtons();
}

void SlatePresenter::OnUndo() {
  view.SetSnapshot(CurrentHistory().Undo());
  RefreshHistoryButtons();
  metrics->OnHistorySelected(HistoryType::Undo);
}

void SlatePresenter::OnRedo() {
  view.SetSnapshot(CurrentHistory().Redo());
  RefreshHistoryButtons();
  metrics->OnHistorySelected(HistoryType::Redo);
}

void SlatePresenter::OnClearSelected() { metrics->ClearSelected(); }

void SlatePresenter::OnClearConfirmed(Snapshot newSnapshot) {
  metrics->ClearConfirmed();
  keepStoredBoard = false;
  history.emplace(HistoryCapacity, std::move(newSnapshot));
  RefreshHistoryButtons();
  adShower->TryToShowInterstitial({}, InterstitialPlacementNewPage);
}

void SlatePresenter::OnSaveSelected() { metrics->SaveSelected(); }

void SlatePresenter::OnShareSelected() { metrics->ShareSelected(); }

void SlatePresenter::CloseProject(const std::shared_ptr<Engine::Texture2D>& board) {
  if (!StoreDrawing(board)) return;
  adShower->TryToShowInterstitial({}, InterstitialPlacementCloseProject);
  navigator->OpenScreen<Landing::Presentation::ILandingView>();
}

bool SlatePresenter::StoreDrawing(const std::shared_ptr<Engine::Texture2D>& board) {
  try {
    const auto update = [&](const std::shared_ptr<Landing::Core::ProjectData>& project) {
      if (keepStoredBoard) return;
      project->SetBoardTexture(board);
      projectService->Update(*project);
    };
    // Exactly one of the two runs: the stored project is rewritten, or the drawing becomes a new one.
    MaybeSideEffects::DoWhenAbsent(MaybeSideEffects::Do(currentProject, update), [&] { SaveNewProject(board); });
    return true;
  } catch (const Landing::Infrastructure::ProjectStoreException& error) {
    InfoPopup::Presentation::ShowMessage(*navigator, StoreFailedText + error.Reason());
    return false;
  }
}

void SlatePresenter::OnExitApp() {
  metrics->ExitApp();
  if (!adShower->TryToShowInterstitial([] { Engine::Application::Quit(); }, InterstitialPlacementAppQuit))
    Engine::Application::Quit();
}

void SlatePresenter::SaveNewProject(const std::shared_ptr<Engine::Texture2D>& board) {
  const std::string projectName = Engine::Guid::NewGuid().ToString().substr(0, 5);
  const double start = Engine::Time::realtimeSinceStartup();
  currentProject = MaybeConvertions::ToMaybe(projectService->Add(projectName, board));
  metrics->ProjectSaved(Engine::Time::realtimeSinceStartup() - start);
}

void SlatePresenter::RefreshHistoryButtons() {
  Core::History& current = CurrentHistory();
  view.UpdateHistoryButtons(current.CanUndo(), current.CanRedo());
}

Core::History& SlatePresenter::CurrentHistory() {
  if (!history) throw Engine::InvalidOperationException("The board has no history before a project is opened");
  return *history;
}

}  // namespace Tabula::Slate::Presentation
