#pragma once

#include <memory>

#include "platform/engine/system/event_subscriptions.h"
#include "src/frame/navigation/navigator.h"
#include "src/landing/metrics/tabula_metrics.h"
#include "src/landing/presentation/i_projects_widget.h"
#include "src/landing/projects/project_service.h"

namespace Tabula::Landing::Presentation {

// Fills the project list from the store, opens a project on the board and deletes one after a
// confirmation. The store is the only list: the tiles are rebuilt from it on every showing and
// after every deletion; a deletion the store refuses changes no tile and says why in the info
// popup. Held by a shared_ptr (its widget's): the confirmation's answers do nothing once it is gone.
class ProjectsWidgetPresenter : public std::enable_shared_from_this<ProjectsWidgetPresenter> {
 public:
  static constexpr const char* DeletePrompt = "Delete project?";
  // Followed by the store's reason in a few words.
  static constexpr const char* DeleteFailedText = "Could not delete the drawing: ";

  ProjectsWidgetPresenter(IProjectsWidget& widget, std::shared_ptr<Orvane::Base::Navigation::Navigator> navigator,
                          std::shared_ptr<Services::ProjectService> projectService,
                          std::shared_ptr<Metrics::TabulaMetrics> metrics);
  ProjectsWidgetPresenter(const ProjectsWidgetPresenter&) = delete;
  ProjectsWidgetPresenter& operator=(const ProjectsWidgetPresenter&) = delete;

 private:
  void Refresh();
  void OpenProject(const std::shared_ptr<Core::ProjectData>& project);
  void DeleteProjectPrompt(const std::shared_ptr<Core::ProjectData>& project);
  void DeleteProject(const Core::ProjectData& project);

  IProjectsWidget& widget;
  std::shared_ptr<Orvane::Base::Navigation::Navigator> navigator;
  std::shared_ptr<Services::ProjectService> projectService;
  std::shared_ptr<Metrics::TabulaMetrics> metrics;
  Engine::EventSubscriptions subscriptions;
};

}  // namespace Tabula::Landing::Presentation
