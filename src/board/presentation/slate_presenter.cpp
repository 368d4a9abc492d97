#include "src/board/presentation/slate_presenter.h"

#include <exception>
#include <string>
#include <utility>

#include "platform/engine/core/application.h"
#include "platform/engine/core/time.h"
#include "platform/engine/system/exceptions.h"
#include "platform/engine/system/log.h"
#include "platform/engine/system/to_text.h"
#include "src/board/core/history_type.h"
#include "src/landing/public/i_landing_view.h"
#include "src/landing/projects/record/new_project_name.h"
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
                               std::shared_ptr<Orvane::Base::Ads::Public::IAdShower> adShower,
                               std::shared_ptr<Services::IBoardRecovery> recovery)
    : view(view),
      navigator(std::move(navigator)),
      projectService(std::move(projectService)),
      metrics(std::move(metrics)),
      adShower(std::move(adShower)),
      recovery(std::move(recovery)) {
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
  subscriptions.Listen(view.OnAppQuit(),
                       [this](const std::shared_ptr<Engine::Texture2D>& board) { KeepOnQuit(board); });
}

void SlatePresenter::OnProjectOpened(ProjectMaybe project, Snapshot startSnapshot) {
  currentProject = std::move(project);
  history.emplace(HistoryCapacity, std::move(startSnapshot));
  keptRefusedSaid = false;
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
  CurrentHistory().AddSnapshot(snapshot);
  RefreshHistoryButtons();
  KeepBoard(std::move(snapshot));
}

// An undone or redone state is the board the user sees, so it is the one to recover.
void SlatePresenter::OnUndo() {
  Snapshot current = CurrentHistory().Undo();
  view.SetSnapshot(current);
  RefreshHistoryButtons();
  metrics->OnHistorySelected(HistoryType::Undo);
  KeepBoard(std::move(current));
}

void SlatePresenter::OnRedo() {
  Snapshot current = CurrentHistory().Redo();
  view.SetSnapshot(current);
  RefreshHistoryButtons();
  metrics->OnHistorySelected(HistoryType::Redo);
  KeepBoard(std::move(current));
}

void SlatePresenter::OnClearSelected() { metrics->ClearSelected(); }

void SlatePresenter::OnClearConfirmed(Snapshot newSnapshot) {
  metrics->ClearConfirmed();
  keepStoredBoard = false;
  history.emplace(HistoryCapacity, newSnapshot);
  RefreshHistoryButtons();
  KeepBoard(std::move(newSnapshot));
  adShower->TryToShowInterstitial({}, InterstitialPlacementNewPage);
}

void SlatePresenter::OnSaveSelected() { metrics->SaveSelected(); }

void SlatePresenter::OnShareSelected() { metrics->ShareSelected(); }

void SlatePresenter::CloseProject(const std::shared_ptr<Engine::Texture2D>& board) {
  if (leaving.Pending()) return;
  try {
    StoreDrawing(board, [&] { SaveNewProject(board); });
  } catch (const Landing::Infrastructure::ProjectStoreException& error) {
    // The board stays open, and so does its kept copy, until a close can store it.
    InfoPopup::Presentation::ShowMessage(*navigator, StoreFailedText + error.Reason());
    return;
  }
  recovery->Discard();
  leaving.Run({[this] { adShower->TryToShowInterstitial({}, InterstitialPlacementCloseProject); },
               [this] { navigator->OpenScreen<Landing::Presentation::ILandingView>(); }});
}

void SlatePresenter::OnExitApp() {
  metrics->ExitApp();
  if (!adShower->TryToShowInterstitial([] { Engine::Application::Quit(); }, InterstitialPlacementAppQuit))
    Engine::Application::Quit();
}

void SlatePresenter::KeepOnQuit(const std::shared_ptr<Engine::Texture2D>& board) {
  // Closed and stored already: only the leaving was still under way.
  if (leaving.Pending()) return leaving.Finish();
  try {
    StoreDrawing(board, [&] { AddNewProject(board); });
  } catch (const std::exception& error) {
    // The recovery still holds the board as it was after the last change; the next start stores it.
    Engine::Log::Error(std::string("SlatePresenter.Quit -> the open drawing could not be stored: ") + error.what() +
                       "; the next start stores it from the recovery file");
    return;
  }
  Engine::Log::Info("SlatePresenter.Quit -> the open drawing was kept as project " +
                    Engine::ToText(currentProject.Value()->ProjectIndex()));
  recovery->Discard();
}

void SlatePresenter::SaveNewProject(const std::shared_ptr<Engine::Texture2D>& board) {
  const double start = Engine::Time::realtimeSinceStartup();
  AddNewProject(board);
  metrics->ProjectSaved(Engine::Time::realtimeSinceStartup() - start);
}

void SlatePresenter::StoreDrawing(const std::shared_ptr<Engine::Texture2D>& board,
                                  const std::function<void()>& addNew) {
  const auto update = [&](const std::shared_ptr<Landing::Core::ProjectData>& project) {
    if (keepStoredBoard) return;
    project->SetBoardTexture(board);
    projectService->Update(*project);
  };
  // Exactly one of the two runs: the stored project is rewritten, or the drawing becomes a new one.
  MaybeSideEffects::DoWhenAbsent(MaybeSideEffects::Do(currentProject, update), addNew);
}

void SlatePresenter::AddNewProject(const std::shared_ptr<Engine::Texture2D>& board) {
  currentProject = MaybeConvertions::ToMaybe(projectService->Add(Landing::Core::NewProjectName(), board));
}

void SlatePresenter::KeepBoard(Snapshot board) {
  // The board is stored and on its way out; a kept copy would come back as a second drawing.
  if (leaving.Pending()) return;
  Services::BoardOwner owner;
  if (currentProject.HasValue())
    owner = Services::StoredProjectRef{currentProject.Value()->ProjectIndex(), currentProject.Value()->ProjectName()};
  try {
    recovery->Keep(std::move(board), std::move(owner));
  } catch (const Engine::ArgumentException& error) {
    // The recovery keeps boards of the screen's size only; one opened at its own other size is
    // stored when it is closed, as every board is, but a kill meanwhile loses its changes.
    if (!std::exchange(keptRefusedSaid, true))
      Engine::Log::Warning(std::string("SlatePresenter.KeepBoard -> this board is not kept against a kill: ") +
                           error.what());
  }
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
