#pragma once

#include <memory>
#include <optional>

#include "platform/engine/system/event_subscriptions.h"
#include "src/ads/public/i_ad_shower.h"
#include "src/board/history.h"
#include "src/board/presentation/i_slate_view.h"
#include "src/frame/navigation/navigator.h"
#include "src/landing/metrics/tabula_metrics.h"
#include "src/landing/projects/project_service.h"

namespace Tabula::Slate::Presentation {

// The board screen's logic: keeps the open drawing's undo history and the project it belongs to,
// stores the drawing when the board is closed, reports the user's actions and asks for
// interstitials. Constructed by its view, which owns it; lives as long as the view.
//
// A drawing that cannot be stored keeps the board open and says why in the info popup; the next
// close tries again. A stored board that could not be read is not written over unless the user
// draws or clears: leaving such a board as it opened keeps the record as it is.
class SlatePresenter {
 public:
  static constexpr int HistoryCapacity = 8;
  static constexpr const char* InterstitialPlacementNewPage = "new_page";
  static constexpr const char* InterstitialPlacementCloseProject = "close_project";
  static constexpr const char* InterstitialPlacementAppQuit = "app_quit";
  // Used by the view's share flow.
  static constexpr const char* InterstitialPlacementShare = "share";
  // Followed by the store's reason in a few words.
  static constexpr const char* StoreFailedText = "Could not store the drawing: ";
  static constexpr const char* UnreadableBoardText =
      "This drawing could not be read. Leaving without drawing keeps it as stored.";

  // Subscribes to the fourteen view events, in the view's slot order.
  SlatePresenter(ISlateView& view, std::shared_ptr<Orvane::Base::Navigation::Navigator> navigator,
                 std::shared_ptr<Landing::Services::ProjectService> projectService,
                 std::shared_ptr<Metrics::TabulaMetrics> metrics,
                 std::shared_ptr<Orvane::Base::Ads::Public::IAdShower> adShower);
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
  void SaveNewProject(const std::shared_ptr<Engine::Texture2D>& board);
  // Adds or updates the project; false, with the reason told, when the store refused it.
  bool StoreDrawing(const std::shared_ptr<Engine::Texture2D>& board);

  void RefreshHistoryButtons();
  // The history of the open drawing; InvalidOperationException before the first project open.
  Core::History& CurrentHistory();

  ISlateView& view;
  std::shared_ptr<Orvane::Base::Navigation::Navigator> navigator;
  std::shared_ptr<Landing::Services::ProjectService> projectService;
  std::shared_ptr<Metrics::TabulaMetrics> metrics;
  std::shared_ptr<Orvane::Base::Ads::Public::IAdShower> adShower;
  std::optional<Core::History> history;
  ProjectMaybe currentProject;
  // The opened project's board did not decode and the user has not changed it since.
  bool keepStoredBoard = false;
  Engine::EventSubscriptions subscriptions;
};

}  // namespace Tabula::Slate::Presentation
