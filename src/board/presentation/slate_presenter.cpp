/*
 * Turns the view's events into undo history, metrics calls, stored projects and recovery copies.
 * The constructor wires the events to the handlers, and a project must be opened before a handler
 * that needs the history runs. Handlers that change the board share one path: the history first,
 * then the undo and redo buttons, then KeepBoard. Close and quit share another: the recovery's
 * mark is taken, StoreDrawing rewrites or adds the project, and the kept copy is discarded once
 * that has succeeded. While leaving is pending, further closes, kept boards and keep-failure
 * messages are dropped.
 */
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
  // The handlers capture this and use the other members, so subscriptions is declared last in the
  // class: it is then destroyed first, while those members still exist.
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
  // The parameter recovery hides the member and was moved from in the initialiser list, so this->
  // is needed to reach the pointer that is still set.
  subscriptions.Listen(this->recovery->OnKeepFailed(), [this](const std::string& reason) { OnKeepFailed(reason); });
}

// Resets what belongs to one drawing, the two "already said" flags included, so a failure told for
// the previous drawing does not silence the same failure for this one.
void SlatePresenter::OnProjectOpened(ProjectMaybe project, Snapshot startSnapshot) {
  currentProject = std::move(project);
  keepFailureTold = false;
  // Replaces any earlier history, so undo cannot step back into the drawing that was open before.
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
  // The user has changed the board, so a stored record that could not be read may now be written
  // over by the next store.
  keepStoredBoard = false;
  // Passed without a move, because the same snapshot is still needed for KeepBoard below.
  CurrentHistory().AddSnapshot(snapshot);
  RefreshHistoryButtons();
  KeepBoard(std::move(snapshot));
}

// An undone or redone state is the board the user sees, so it is the one to recover.
void SlatePresenter::OnUndo() {
  Snapshot current = CurrentHistory().Undo();
  view.SetSnapshot(current);
  // Must follow Undo: CanUndo and CanRedo are asked of the history as it stands at this moment.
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
  // A clear starts a new history from the empty board, so the strokes before it cannot be undone.
  history.emplace(HistoryCapacity, newSnapshot);
  RefreshHistoryButtons();
  // Handed to the recovery before the interstitial is asked for, so the cleared board is already
  // on its way to disk when an ad comes up.
  KeepBoard(std::move(newSnapshot));
  adShower->TryToShowInterstitial({}, InterstitialPlacementNewPage);
}

void SlatePresenter::OnSaveSelected() { metrics->SaveSelected(); }

void SlatePresenter::OnShareSelected() { metrics->ShareSelected(); }

void SlatePresenter::CloseProject(const std::shared_ptr<Engine::Texture2D>& board) {
  if (leaving.Pending()) return;
  // Taken before the store, because it is saved together with the drawing: if the run ends between
  // the store and Discard, the kept board still counts as stored and does not come back as a
  // second drawing.
  const StoredMark mark = recovery->StoredMark();
  try {
    // A new drawing goes through SaveNewProject, which also reports how long the store took;
    // KeepOnQuit passes the plain AddNewProject instead.
    StoreDrawing(board, mark, [&] { SaveNewProject(board, mark); });
  } catch (const Landing::Infrastructure::ProjectStoreException& error) {
    // The board stays open, and so does its kept copy, until a close can store it or the user leaves it.
    navigator->OpenPopup<InfoPopup::Presentation::IInfoPopup>(
        [text = StoreFailedText + error.Reason() + ". " + WhatLeavingKeeps(recovery->Settle()),
         this](InfoPopup::Presentation::IInfoPopup& popup) { popup.ShowWith(text, [this] { LeaveUnstored(); }, true); });
    return;
  }
  // Reached only when the store did not throw. Discarding any earlier would leave a refused
  // drawing without its kept copy.
  recovery->Discard();
  LeaveBoard();
}

// Words the popup's second half from the state Settle returned. The file is named by its folder
// and file name alone: a/b/c.png is shown as b/c.png.
std::string SlatePresenter::WhatLeavingKeeps(Services::KeptState kept) const {
  const auto file = recovery->BoardFile();
  const std::string name = (file.parent_path().filename() / file.filename()).string();
  switch (kept) {
    case Services::KeptState::Latest:
      return "OK leaves it in " + name + " for the next start.";
    case Services::KeptState::Earlier:
      return "OK leaves it in " + name + ", without its last changes.";
    case Services::KeptState::Nothing:
      return "OK leaves it: it has no changes to lose.";
    case Services::KeptState::Lost:
      break;
  }
  // Lost ends up here. Failure is meaningful now because the caller's Settle has already waited
  // for the writes.
  return "OK loses it: " + recovery->Failure() + ".";
}

void SlatePresenter::LeaveUnstored() {
  if (leaving.Pending()) return;
  // Asked again, so that the log tells what is kept at the moment of leaving and not what was kept
  // when the popup opened. It comes before Leave, which ends the keeping of this drawing.
  const Services::KeptState kept = recovery->Settle();
  recovery->Leave();
  if (kept == Services::KeptState::Lost)
    Engine::Log::Warning("SlatePresenter.Close -> left without storing the drawing; it is lost");
  else if (kept != Services::KeptState::Nothing)
    Engine::Log::Warning("SlatePresenter.Close -> left without storing the drawing; it stays in " +
                         recovery->BoardFile().string() + " for the next start");
  LeaveBoard();
}

// Both ways out, stored and unstored, end here. From Run on, the Pending checks in the other
// methods hold until the steps are done.
void SlatePresenter::LeaveBoard() {
  leaving.Run({[this] { adShower->TryToShowInterstitial({}, InterstitialPlacementCloseProject); },
               [this] { navigator->OpenScreen<Landing::Presentation::ILandingView>(); }});
}

void SlatePresenter::OnKeepFailed(const std::string& reason) {
  // Without a history no drawing is open to warn about, and once leaving has begun the message
  // would appear over a board that is going away. In between, the first failure of a drawing is
  // shown and later ones are not.
  if (!history || keepFailureTold || leaving.Pending()) return;
  keepFailureTold = true;
  InfoPopup::Presentation::ShowMessage(*navigator, NotProtectedText + reason + ".");
}

void SlatePresenter::OnExitApp() {
  metrics->ExitApp();
  // The quit is either left to the callback given to the ad shower or, when the call returns
  // false, made here; without the second way an exit with no ad to show would do nothing.
  if (!adShower->TryToShowInterstitial([] { Engine::Application::Quit(); }, InterstitialPlacementAppQuit))
    Engine::Application::Quit();
}

void SlatePresenter::KeepOnQuit(const std::shared_ptr<Engine::Texture2D>& board) {
  // Closed and stored already: only the leaving was still under way.
  if (leaving.Pending()) return leaving.Finish();
  const StoredMark mark = recovery->StoredMark();
  // Catches every std::exception, where CloseProject catches the store's own alone: the
  // application is ending, so the failure goes to the log and no popup asks the user what to do.
  try {
    StoreDrawing(board, mark, [&] { AddNewProject(board, mark); });
  } catch (const std::exception& error) {
    Engine::Log::Error(std::string("SlatePresenter.Quit -> the open drawing could not be stored: ") + error.what() +
                       "; " + WhatTheNextStartGets(recovery->Settle()));
    // Skips Discard, so whatever the recovery file holds of the drawing stays for the next start.
    return;
  }
  // For a new drawing this is the project AddNewProject has just put into currentProject.
  Engine::Log::Info("SlatePresenter.Quit -> the open drawing was kept as project " +
                    Engine::ToText(currentProject.Value()->ProjectIndex()));
  recovery->Discard();
}

// The log's counterpart of WhatLeavingKeeps, with the full path of the file. It too expects a
// state fresh from Settle, because the last line reads Failure.
std::string SlatePresenter::WhatTheNextStartGets(Services::KeptState kept) const {
  switch (kept) {
    case Services::KeptState::Latest:
      return "the next start stores it from the recovery file " + recovery->BoardFile().string();
    case Services::KeptState::Earlier:
      return "the next start stores it from the recovery file " + recovery->BoardFile().string() +
             ", without its last changes, which could not be written";
    case Services::KeptState::Nothing:
      return "it has no changes since it was opened, so nothing is lost";
    case Services::KeptState::Lost:
      break;
  }
  return "it is lost: " + recovery->Failure();
}

void SlatePresenter::SaveNewProject(const std::shared_ptr<Engine::Texture2D>& board, const StoredMark& mark) {
  const double start = Engine::Time::realtimeSinceStartup();
  AddNewProject(board, mark);
  // Not reached when AddNewProject throws, so a refused drawing is not reported as saved.
  metrics->ProjectSaved(Engine::Time::realtimeSinceStartup() - start);
}

void SlatePresenter::StoreDrawing(const std::shared_ptr<Engine::Texture2D>& board, const StoredMark& mark,
                                  const std::function<void()>& addNew) {
  const auto update = [&](const std::shared_ptr<Landing::Core::ProjectData>& project) {
    // Tested inside update and not before it: the project still counts as present, so addNew does
    // not run and the unreadable record is neither rewritten nor doubled by a new project.
    if (keepStoredBoard) return;
    project->SetBoardTexture(board);
    projectService->Update(*project, mark);
  };
  // Exactly one of the two runs: the stored project is rewritten, or the drawing becomes a new one.
  MaybeSideEffects::DoWhenAbsent(MaybeSideEffects::Do(currentProject, update), addNew);
}

void SlatePresenter::AddNewProject(const std::shared_ptr<Engine::Texture2D>& board, const StoredMark& mark) {
  // When Add throws, the assignment does not happen and currentProject stays empty, so the next
  // close tries to add again. After a success a later store takes the update branch.
  currentProject = MaybeConvertions::ToMaybe(projectService->Add(Landing::Core::NewProjectName(), board, mark));
}

void SlatePresenter::KeepBoard(Snapshot board) {
  // The board is stored and on its way out; a kept copy would come back as a second drawing.
  if (leaving.Pending()) return;
  // Stays empty for a drawing that was never stored; the recovery then keeps the board as a new
  // drawing.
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
  // Throws when no project was opened yet, so callers must have set the history first.
  Core::History& current = CurrentHistory();
  view.UpdateHistoryButtons(current.CanUndo(), current.CanRedo());
}

Core::History& SlatePresenter::CurrentHistory() {
  if (!history) throw Engine::InvalidOperationException("The board has no history before a project is opened");
  return *history;
}

}  // namespace Tabula::Slate::Presentation
