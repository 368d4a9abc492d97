#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/core/frame_spread_steps.h"
#include "platform/engine/system/event_subscriptions.h"
#include "src/ads/public/i_ad_shower.h"
#include "src/board/core/history.h"
#include "src/board/public/i_slate_view.h"
#include "src/board/recovery/i_board_recovery.h"
#include "src/frame/navigation/navigator.h"
#include "src/landing/metrics/tabula_metrics.h"
#include "src/landing/projects/project_service.h"

namespace Tabula::Slate::Presentation {

// The board screen's logic: keeps the open drawing's undo history and the project it belongs to,
// stores the drawing when the board is closed or the application ends with it open, reports the
// user's actions and asks for interstitials. Every change of the board goes to the recovery as well,
// so that a killed run loses at most the stroke under way. Constructed by its view, which owns it;
// lives as long as the view.
//
// A close stores the drawing, asks for the interstitial and opens the landing screen. In wall time the
// three take a frame each: each brings pictures and labels drawn for the first time, and together they
// would make one frame too long. Until the board is gone a second close is the same one and changes of
// the board are not kept; a quit meanwhile finishes the leaving at once. A drawing that cannot be
// stored keeps the board open and says why in the info popup, with what leaving would keep of it: OK
// leaves anyway (what the recovery file holds stays there for the next start), Cancel stays and the
// next close tries again. A stored board that could not be read is not written over unless the user
// draws or clears: leaving such a board as it opened keeps the record as it is. The first board of a
// drawing that the recovery cannot keep is told in the info popup too: the drawing is not protected
// against a crash.
class SlatePresenter {
  using StoredMark = std::optional<Landing::Infrastructure::SavedWith>;

 public:
  static constexpr int HistoryCapacity = 8;
  static constexpr const char* InterstitialPlacementNewPage = "new_page";
  static constexpr const char* InterstitialPlacementCloseProject = "close_project";
  static constexpr const char* InterstitialPlacementAppQuit = "app_quit";
  // Used by the view's share flow.
  static constexpr const char* InterstitialPlacementShare = "share";
  // Followed by the store's reason in a few words, then what leaving would keep.
  static constexpr const char* StoreFailedText = "Could not store the drawing: ";
  // Followed by the recovery's reason in a few words.
  static constexpr const char* NotProtectedText = "This drawing is not protected against a crash: ";
  static constexpr const char* UnreadableBoardText =
      "This drawing could not be read. Leaving without drawing keeps it as stored.";

  // Subscribes to the view's events, in the view's slot order.
  SlatePresenter(ISlateView& view, std::shared_ptr<Orvane::Base::Navigation::Navigator> navigator,
                 std::shared_ptr<Landing::Services::ProjectService> projectService,
                 std::shared_ptr<Metrics::TabulaMetrics> metrics,
                 std::shared_ptr<Orvane::Base::Ads::Public::IAdShower> adShower,
                 std::shared_ptr<Services::IBoardRecovery> recovery);
  SlatePresenter(const SlatePresenter&) = delete;
  SlatePresenter& operator=(const SlatePresenter&) = delete;

 private:
  void OnProjectOpened(ProjectMaybe project, Core::Snapshot startSnapshot);
  void OnPanelToggled(bool newState);
  void OnBrushSelected(Core::BrushType newBrush);
  void OnColorSelected(Core::BrushType currentBrush, Engine::Color color);
  void OnStrokeSelected(Core::BrushType currentBrush, int newStroke);
  void OnHistorySnapshot(Core::Snapshot snapshot);
  void OnUndo();
  void OnRedo();
  void OnClearSelected();
  void OnClearConfirmed(Core::Snapshot newSnapshot);
  void OnSaveSelected();
  void OnShareSelected();
  void CloseProject(const std::shared_ptr<Engine::Texture2D>& board);
  void OnExitApp();
  // Stores the open drawing as closing does, without the ad, the navigation or the analytics.
  void KeepOnQuit(const std::shared_ptr<Engine::Texture2D>& board);
  void SaveNewProject(const std::shared_ptr<Engine::Texture2D>& board, const StoredMark& mark);
  // The stored project is rewritten, or the drawing becomes a new one, through addNew; either saves the
  // recovery's mark with it.
  void StoreDrawing(const std::shared_ptr<Engine::Texture2D>& board, const StoredMark& mark,
                    const std::function<void()>& addNew);
  void AddNewProject(const std::shared_ptr<Engine::Texture2D>& board, const StoredMark& mark);
  // The user chose to leave a drawing the store refused.
  void LeaveUnstored();
  // The interstitial, then the landing screen.
  void LeaveBoard();
  // For the popup of a refused close, and for the log of a refused quit.
  std::string WhatLeavingKeeps(Services::KeptState kept) const;
  std::string WhatTheNextStartGets(Services::KeptState kept) const;
  void OnKeepFailed(const std::string& reason);
  // The board now on show, for the recovery.
  void KeepBoard(Core::Snapshot board);

  void RefreshHistoryButtons();
  // The history of the open drawing; InvalidOperationException before the first project open.
  Core::History& CurrentHistory();

  ISlateView& view;
  std::shared_ptr<Orvane::Base::Navigation::Navigator> navigator;
  std::shared_ptr<Landing::Services::ProjectService> projectService;
  std::shared_ptr<Metrics::TabulaMetrics> metrics;
  std::shared_ptr<Orvane::Base::Ads::Public::IAdShower> adShower;
  std::shared_ptr<Services::IBoardRecovery> recovery;
  std::optional<Core::History> history;
  ProjectMaybe currentProject;
  // The opened project's board did not decode and the user has not changed it since.
  bool keepStoredBoard = false;
  // The recovery refused a board of the open drawing, and the log has said so.
  bool keptRefusedSaid = false;
  // The recovery's failure to keep this drawing was told already.
  bool keepFailureTold = false;
  // What is left of leaving the board after a stored close.
  Engine::FrameSpreadSteps leaving;
  Engine::EventSubscriptions subscriptions;
};

}  // namespace Tabula::Slate::Presentation
