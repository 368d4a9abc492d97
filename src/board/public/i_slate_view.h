#pragma once

#include <memory>

#include "platform/engine/system/color.h"
#include "platform/engine/system/event.h"
#include "platform/engine/texture/texture2d.h"
#include "src/board/core/brush_type.h"
#include "src/board/core/snapshot.h"
#include "src/frame/navigation/i_screen.h"
#include "src/landing/projects/record/project_data.h"
#include "src/utils/maybe/maybe.h"

namespace Tabula::Slate::Presentation {

// The stored project a drawing belongs to; Nothing for a drawing not stored yet.
using ProjectMaybe = Orvane::Utils::Maybe<std::shared_ptr<Landing::Core::ProjectData>>;

// The board screen as its presenter sees it: what the user did, as events, and three commands back.
class ISlateView : public virtual Orvane::Base::Navigation::IScreen {
 public:
  // The board was shown for a drawing; the snapshot is the board as loaded.
  virtual Engine::Event<ProjectMaybe, Core::Snapshot>& OnProjectOpened() = 0;
  // The tool panel's new state, true = open.
  virtual Engine::Event<bool>& OnPanelToggled() = 0;
  // Pen, chalk or eraser picked; also once, with the pen, when the view is initialised.
  virtual Engine::Event<Core::BrushType>& OnBrushSelected() = 0;
  virtual Engine::Event<Core::BrushType, Engine::Color>& OnColorSelected() = 0;
  // The current tool's new thickness step, 0, 1 or 2.
  virtual Engine::Event<Core::BrushType, int>& OnStokeSelected() = 0;
  // A stroke ended; the board after it.
  virtual Engine::Event<Core::Snapshot>& OnHistorySnapshot() = 0;
  virtual Engine::Event<>& OnUndo() = 0;
  virtual Engine::Event<>& OnRedo() = 0;
  // Before the confirmation.
  virtual Engine::Event<>& OnClearSelected() = 0;
  // The board is empty now; the cleared board.
  virtual Engine::Event<Core::Snapshot>& OnClearConfirmed() = 0;
  virtual Engine::Event<>& OnSaveSelected() = 0;
  virtual Engine::Event<>& OnShareSelected() = 0;
  // The drawing is to be closed; the live board texture.
  virtual Engine::Event<std::shared_ptr<Engine::Texture2D>>& OnCloseProject() = 0;
  virtual Engine::Event<>& OnExitApp() = 0;
  // The application is ending while the board is open; the live board texture.
  virtual Engine::Event<std::shared_ptr<Engine::Texture2D>>& OnAppQuit() = 0;

  virtual void ShowWith(ProjectMaybe project) = 0;
  virtual void UpdateHistoryButtons(bool undoEnabled, bool redoEnabled) = 0;
  // Shows an undone or redone state.
  virtual void SetSnapshot(Core::Snapshot snapshot) = 0;
};

}  // namespace Tabula::Slate::Presentation
