/*
 * Turns the project list's events into store calls and screen changes. The constructor binds the
 * three events to private methods, and from then on the widget drives everything. A deletion takes
 * two steps: the prompt opens a popup holding two callbacks, and the confirming one does the
 * deletion and refills the list.
 */
#include "src/landing/presentation/projects_widget_presenter.h"

#include <utility>
#include <vector>

#include "src/board/public/i_slate_view.h"
#include "src/landing/projects/project_store_exception.h"
#include "src/landing/widgets/i_info_popup.h"
#include "src/landing/widgets/info_message.h"
#include "src/utils/maybe/maybe_convertions.h"

namespace Tabula::Landing::Presentation {

using Core::ProjectData;

ProjectsWidgetPresenter::ProjectsWidgetPresenter(IProjectsWidget& widget,
                                                 std::shared_ptr<Orvane::Base::Navigation::Navigator> navigator,
                                                 std::shared_ptr<Services::ProjectService> projectService,
                                                 std::shared_ptr<Metrics::TabulaMetrics> metrics)
    : widget(widget),
      navigator(std::move(navigator)),
      projectService(std::move(projectService)),
      metrics(std::move(metrics)) {
  // The parameters hide the members of the same names here and three are already moved from, so
  // the handlers go through this to methods that see the members.
  subscriptions.Listen(widget.OnShow(), [this] { Refresh(); });
  subscriptions.Listen(widget.OnOpenProject(),
                       [this](const std::shared_ptr<ProjectData>& project) { OpenProject(project); });
  subscriptions.Listen(widget.OnDeleteProject(),
                       [this](const std::shared_ptr<ProjectData>& project) { DeleteProjectPrompt(project); });
}

void ProjectsWidgetPresenter::Refresh() {
  // GetAll reads the count afresh before every record, so the list never reads past the store's end.
  widget.ShowItems(projectService->GetAll());
}

void ProjectsWidgetPresenter::OpenProject(const std::shared_ptr<ProjectData>& project) {
  const auto opened = Orvane::Utils::MaybeConvertions::ToMaybe(project);
  navigator->OpenScreen<Slate::Presentation::ISlateView>(
      [opened](Slate::Presentation::ISlateView& board) { board.ShowWith(opened); });
}

void ProjectsWidgetPresenter::DeleteProjectPrompt(const std::shared_ptr<ProjectData>& project) {
  // A weak pointer, so that a popup holding the callbacks does not keep the presenter alive;
  // locking it does so for the length of the call. The project itself is held strongly and
  // outlives its tile.
  const std::weak_ptr<ProjectsWidgetPresenter> self = weak_from_this();
  auto onOk = [self, project] {
    if (const auto alive = self.lock()) alive->DeleteProject(*project);
  };
  auto onCancel = [self] {
    if (const auto alive = self.lock()) alive->metrics->DeleteProjectAborted(alive->projectService->Count());
  };
  navigator->OpenPopup<InfoPopup::Presentation::IInfoPopup>(
      [onOk = std::move(onOk), onCancel = std::move(onCancel)](InfoPopup::Presentation::IInfoPopup& popup) {
        popup.ShowWith(DeletePrompt, onOk, true, onCancel);
      });
}

void ProjectsWidgetPresenter::DeleteProject(const ProjectData& project) {
  try {
    projectService->Delete(project);
  } catch (const Infrastructure::ProjectStoreException& error) {
    // The store is as it was, and so are the tiles.
    InfoPopup::Presentation::ShowMessage(*navigator, DeleteFailedText + error.Reason());
    return;
  }
  // The repository closes the gap: deleting index 0 of three moves 1 to 0 and 2 to 1, so projects
  // listed earlier carry outdated indices until this refill.
  Refresh();
  // Counted after the deletion: from three projects this reports 2, an aborted one 3.
  metrics->DeleteProject(projectService->Count());
}

}  // namespace Tabula::Landing::Presentation
