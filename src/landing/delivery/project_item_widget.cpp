#include "src/landing/delivery/project_item_widget.h"

#include <utility>

#include "platform/engine/core/game_object.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/raw_image.h"
#include "platform/engine/ui/text.h"
#include "src/frame/shared/layout_check.h"
#include "src/frame/shared/while_alive.h"
#include "src/utils/text_cut.h"

namespace Tabula::Landing::Delivery {

using Orvane::Base::Shared::Infrastructure::WhileAlive;

std::shared_ptr<ProjectItemWidget> ProjectItemWidget::Build(Engine::GameObject& tile, Builder builder) {
  // Run in its own statement, before builder is moved into the component on the next line.
  ProjectItemWidgetLayout parts = builder(tile);
  return tile.AddComponent<ProjectItemWidget>(std::move(parts), std::move(builder));
}

ProjectItemWidget::ProjectItemWidget(ProjectItemWidgetLayout layout, Builder builder)
    : layout(std::move(layout)), builder(std::move(builder)) {
  // Reads this->layout because the parameter of the same name has already been moved from.
  Orvane::Base::Shared::CheckLayout("ProjectItemWidget", {{"projectName", this->layout.projectName != nullptr},
                                                          {"thumbnail", this->layout.thumbnail != nullptr},
                                                          {"openButton", this->layout.openButton != nullptr},
                                                          {"deleteButton", this->layout.deleteButton != nullptr}});
}

// Build takes the builder by value, so the clone gets its own copy and can be cloned in turn.
std::shared_ptr<ProjectItemWidget> ProjectItemWidget::CloneInto(Engine::GameObject& parent) const {
  return Build(parent.AddChild("ProjectItemWidget"), builder);
}

void ProjectItemWidget::Show(const std::shared_ptr<Core::ProjectData>& project, std::function<void()> onClick,
                             std::function<void()> onDelete) {
  shown = project;
  this->onClick = std::move(onClick);
  this->onDelete = std::move(onDelete);
  // Before the text renderer sees it: a damaged record may hold a name of any length.
  layout.projectName->SetText(Orvane::Utils::CutText(project->ProjectName(), layout.shownNameLength));
  // Loaded as the tile comes near the screen and let go far from it: a long list holds only what shows.
  layout.thumbnail->SetTextureLoader([project] { return project->ThumbnailDecoding(); });
}

bool ProjectItemWidget::Shows(const Core::ProjectData& project) const {
  if (!shown) return false;
  if (shown.get() == &project) return true;
  return shown->StoredVersion() != 0 && shown->StoredVersion() == project.StoredVersion();
}

void ProjectItemWidget::Awake() {
  // Through a copy: a callback may show the tile again and so replace itself while it runs.
  const auto call = [](const std::function<void()>& callback) {
    const auto current = callback;
    current();
  };
  // Before the first Show the callbacks are empty lambdas, so a click then does nothing.
  layout.openButton->onClick.Subscribe(WhileAlive(*this, [call](ProjectItemWidget& item) { call(item.onClick); }));
  layout.deleteButton->onClick.Subscribe(WhileAlive(*this, [call](ProjectItemWidget& item) { call(item.onDelete); }));
}

}  // namespace Tabula::Landing::Delivery
