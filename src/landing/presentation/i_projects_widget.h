#pragma once

#include <memory>
#include <vector>

#include "platform/engine/system/event.h"
#include "src/landing/projects/record/project_data.h"

namespace Tabula::Landing::Presentation {

// The project list inside the landing screen, as its presenter sees it.
class IProjectsWidget {
 public:
  using ProjectEvent = Engine::Event<std::shared_ptr<Core::ProjectData>>;

  virtual ~IProjectsWidget() = default;
  // The list became visible: every time the landing screen is shown.
  virtual Engine::Event<>& OnShow() = 0;
  // Nothing in the system listens to it.
  virtual Engine::Event<>& OnHide() = 0;
  virtual ProjectEvent& OnOpenProject() = 0;
  virtual ProjectEvent& OnDeleteProject() = 0;

  // One tile per project, appended in the order given.
  virtual void AddItems(const std::vector<std::shared_ptr<Core::ProjectData>>& items) = 0;
  // Removes every tile and shows the empty hint.
  virtual void ClearList() = 0;
  // What ClearList and then AddItems(items) show, keeping the tiles that already show the same stored
  // records at the same places, so that a long list is not built anew each time it is shown.
  virtual void ShowItems(const std::vector<std::shared_ptr<Core::ProjectData>>& items) = 0;
};

}  // namespace Tabula::Landing::Presentation
