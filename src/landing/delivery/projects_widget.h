#pragma once

#include <memory>
#include <vector>

#include "platform/engine/core/component.h"
#include "platform/engine/system/event.h"
#include "src/landing/delivery/project_item_widget.h"
#include "src/landing/presentation/i_projects_widget.h"
#include "src/landing/presentation/projects_widget_presenter.h"

namespace Engine::UI {
class RectTransform;
}

namespace Tabula::Landing::Delivery {

// The scene's objects behind the project list's fields.
struct ProjectsWidgetLayout {
  // Shown while the list is empty.
  std::shared_ptr<Engine::UI::RectTransform> emptyContentHint;
  // The tiles' parent, in list order.
  std::shared_ptr<Engine::UI::RectTransform> itemContainer;
  // Kept inactive and outside itemContainer, so that clearing the list keeps it.
  std::shared_ptr<ProjectItemWidget> itemTemplate;
};

// The project list inside the landing screen. Raises OnShow each time it becomes visible and
// OnHide each time it is hidden, but only once Init has built its presenter: before that nobody
// could fill it.
class ProjectsWidget final : public Engine::Component, public Presentation::IProjectsWidget {
 public:
  explicit ProjectsWidget(ProjectsWidgetLayout layout);

  Engine::Event<>& OnShow() override { return onShow; }
  Engine::Event<>& OnHide() override { return onHide; }
  ProjectEvent& OnOpenProject() override { return onOpenProject; }
  ProjectEvent& OnDeleteProject() override { return onDeleteProject; }

  // Once, from the landing view's Init. Throws InvalidOperationException naming the first field
  // the layout left unset.
  void Init();
  void AddItems(const std::vector<std::shared_ptr<Core::ProjectData>>& items) override;
  // The tiles go at the end of the frame, as every destroyed object does.
  void ClearList() override;
  void ShowItems(const std::vector<std::shared_ptr<Core::ProjectData>>& items) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void AddItem(const std::shared_ptr<Core::ProjectData>& project);
  void Show(ProjectItemWidget& tile, const std::shared_ptr<Core::ProjectData>& project);

  Engine::Event<> onShow;
  Engine::Event<> onHide;
  ProjectEvent onOpenProject;
  ProjectEvent onDeleteProject;

  ProjectsWidgetLayout layout;
  // The children of itemContainer, in order, but those already destroyed.
  std::vector<std::shared_ptr<ProjectItemWidget>> tiles;
  // After the events it listens to, so that it goes first.
  std::shared_ptr<Presentation::ProjectsWidgetPresenter> presenter;
};

}  // namespace Tabula::Landing::Delivery
