#include "src/landing/delivery/projects_widget.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/scene.h"
#include "platform/engine/ui/rect_transform.h"
#include "src/frame/container/dependency_manager.h"
#include "src/frame/shared/layout_check.h"
#include "src/frame/shared/while_alive.h"

namespace Tabula::Landing::Delivery {

using Orvane::Base::Shared::Infrastructure::WhileAlive;
using Orvane::Utils::DependencyManager;

ProjectsWidget::ProjectsWidget(ProjectsWidgetLayout layout) : layout(std::move(layout)) {}

void ProjectsWidget::Init() {
  Orvane::Base::Shared::CheckLayout("ProjectsWidget", {{"emptyContentHint", layout.emptyContentHint != nullptr},
                                                       {"itemContainer", layout.itemContainer != nullptr},
                                                       {"itemTemplate", layout.itemTemplate != nullptr}});
  presenter = std::make_shared<Presentation::ProjectsWidgetPresenter>(
      *this, DependencyManager::Resolve<Orvane::Base::Navigation::Navigator>(),
      DependencyManager::Resolve<Services::ProjectService>(), DependencyManager::Resolve<Metrics::TabulaMetrics>());
}

// An empty vector changes nothing, so the hint stays visible after a ClearList.
void ProjectsWidget::AddItems(const std::vector<std::shared_ptr<Core::ProjectData>>& items) {
  for (const auto& project : items) AddItem(project);
}

void ProjectsWidget::AddItem(const std::shared_ptr<Core::ProjectData>& project) {
  layout.emptyContentHint->gameObject()->SetActive(false);
  Engine::GameObject& container = *layout.itemContainer->gameObject();
  container.SetActive(true);
  tiles.push_back(layout.itemTemplate->CloneInto(container));
  Show(*tiles.back(), project);
}

void ProjectsWidget::Show(ProjectItemWidget& tile, const std::shared_ptr<Core::ProjectData>& project) {
  tile.Show(project, WhileAlive(*this, [project](ProjectsWidget& widget) { widget.onOpenProject.Raise(project); }),
            WhileAlive(*this, [project](ProjectsWidget& widget) { widget.onDeleteProject.Raise(project); }));
}

void ProjectsWidget::ClearList() {
  Engine::GameObject& container = *layout.itemContainer->gameObject();
  for (const auto& tile : container.children()) container.scene().Destroy(*tile);
  tiles.clear();
  layout.emptyContentHint->gameObject()->SetActive(true);
  container.SetActive(false);
}

void ProjectsWidget::ShowItems(const std::vector<std::shared_ptr<Core::ProjectData>>& items) {
  if (items.empty()) return ClearList();
  const std::size_t kept = std::min(tiles.size(), items.size());
  for (std::size_t i = 0; i < kept; ++i)
    if (!tiles[i]->Shows(*items[i])) Show(*tiles[i], items[i]);
  Engine::GameObject& container = *layout.itemContainer->gameObject();
  for (std::size_t i = kept; i < tiles.size(); ++i) container.scene().Destroy(*tiles[i]->gameObject());
  tiles.resize(kept);
  AddItems({items.begin() + static_cast<std::ptrdiff_t>(kept), items.end()});
}

void ProjectsWidget::OnEnable() {
  // The object can become active before Init, when there is no presenter yet to receive the event.
  if (presenter) onShow.Raise();
}

void ProjectsWidget::OnDisable() {
  if (presenter) onHide.Raise();
}

void ProjectsWidget::OnDestroy() {
  // The presenter holds the navigator, which holds every view: letting go ends the loop.
  presenter.reset();
}

}  // namespace Tabula::Landing::Delivery
