#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "platform/engine/core/component.h"
#include "src/landing/projects/record/project_data.h"

namespace Engine {
class GameObject;
}

namespace Engine::UI {
class Button;
class RawImage;
class Text;
}  // namespace Engine::UI

namespace Tabula::Landing::Delivery {

// The scene's objects behind a tile's fields.
struct ProjectItemWidgetLayout {
  std::shared_ptr<Engine::UI::Text> projectName;
  std::shared_ptr<Engine::UI::RawImage> thumbnail;
  std::shared_ptr<Engine::UI::Button> openButton;
  std::shared_ptr<Engine::UI::Button> deleteButton;
  // How many characters of a name the label shows; a longer name is cut to that with an ellipsis.
  std::size_t shownNameLength = 20;
};

// One tile of the project list: the project's thumbnail and name, a button that opens it and one
// that deletes it. The engine cannot copy an object tree, so a tile keeps the builder that made its
// parts and copies itself by running it again on a new object.
class ProjectItemWidget final : public Engine::Component {
 public:
  // Puts a tile's parts on the tile's object (its RectTransform included) and answers them.
  using Builder = std::function<ProjectItemWidgetLayout(Engine::GameObject& tile)>;

  // A tile on a bare object. Throws InvalidOperationException naming a part the builder left unset.
  static std::shared_ptr<ProjectItemWidget> Build(Engine::GameObject& tile, Builder builder);

  ProjectItemWidget(ProjectItemWidgetLayout layout, Builder builder);

  // A copy of this tile, active and not yet shown, as the last child of parent, named after the class.
  std::shared_ptr<ProjectItemWidget> CloneInto(Engine::GameObject& parent) const;

  // The project's name (cut to what the label shows) and thumbnail; the open and delete buttons call these callbacks from now on.
  void Show(const std::shared_ptr<Core::ProjectData>& project, std::function<void()> onClick,
            std::function<void()> onDelete);
  // True when the tile shows this project, or the same stored record.
  bool Shows(const Core::ProjectData& project) const;

 protected:
  // The buttons call whichever callbacks are current at the click.
  void Awake() override;

 private:
  ProjectItemWidgetLayout layout;
  Builder builder;
  std::shared_ptr<Core::ProjectData> shown;
  std::function<void()> onClick = [] {};
  std::function<void()> onDelete = [] {};
};

}  // namespace Tabula::Landing::Delivery
