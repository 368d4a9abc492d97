/*
 * Builds a headless board screen for tests, drives it and reads back what it did. The constructor
 * sets up storage and simulated SDK services, then the views, then registers the dependencies, and
 * only then initialises the views through the navigator. The Open methods go through that
 * navigator to show the board, scripts play touches on it, and the readers look at the board's own
 * texture or at the recorded analytics calls.
 */
#include "tests/board/delivery/slate_scene.h"

#include <nlohmann/json.hpp>

#include "app/scene/color_picker_popup.h"
#include "app/scene/info_popup.h"
#include "app/scene/slate_screen.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/core/resources.h"
#include "platform/engine/preferences/preferences.h"
#include "platform/engine/ui/layout_frame.h"
#include "platform/sdk/gallery/simulated_gallery.h"
#include "platform/sdk/sdk_environment.h"
#include "platform/sdk/share/simulated_share_sheet.h"
#include "src/board/drawable_widget.h"
#include "src/board/public/i_slate_view.h"
#include "src/board/recovery/recovery_writer.h"
#include "src/frame/container/dependency_manager.h"
#include "src/landing/metrics/tabula_metrics.h"
#include "src/landing/projects/prefs_project_repository.h"
#include "src/landing/widgets/info_popup_view.h"
#include "src/utils/maybe/maybe_convertions.h"

namespace Tabula::Slate::Testing {

using Orvane::Utils::DependencyManager;

// Needs at least one point, since front() on an empty vector is undefined. For {a, b} the lines
// are down a, frames 1, move b, frames 1, frames 1, up, frames 1; a single point gives no move
// line.
std::string StrokeScript(const std::vector<Engine::Vector2>& points) {
  const auto at = [](Engine::Vector2 point) { return std::to_string(point.x) + " " + std::to_string(point.y); };
  std::string script = "down " + at(points.front()) + "\nframes 1\n";
  for (std::size_t index = 1; index < points.size(); ++index) script += "move " + at(points[index]) + "\nframes 1\n";
  return script + "frames 1\nup\nframes 1\n";
}

SlateScene::SlateScene(SceneOptions options) : HeadlessViews(options.width, options.height) {
  // As the application offers it.
  scriptTextures = {{"board", &Delivery::DrawableWidget::BoardOnScreen, "no board on the screen"}};
  Engine::Preferences::Open(data_.Path());
  // Three levels up from tests/board/delivery is the root of the tree, where the assets folder
  // lies.
  Engine::Resources::SetRoot(std::filesystem::path(__FILE__).parent_path() / "../../../assets");
  Sdk::Environment::Configure(data_.Path(), data_ / "no-sdk-settings");
  // Held in a member so that the scoped gallery lasts as long as the scene. Settings that are not
  // valid JSON make parse throw, and the constructor with it.
  gallery_ = std::make_unique<Sdk::ScopedInstance<Sdk::Gallery::IGallery>>(
      Sdk::Gallery::SharedGallery(), std::make_shared<Sdk::Gallery::SimulatedGallery>(Sdk::Settings(
                                         "gallery.json", nlohmann::json::parse(options.gallerySettings))));
  shareSheet_ = std::make_unique<Sdk::ScopedInstance<Sdk::Share::IShareSheet>>(
      Sdk::Share::SharedShareSheet(), std::make_shared<Sdk::Share::SimulatedShareSheet>());

  landing = views().AddChild("LandingView").AddComponent<LandingStandIn>();
  view = App::BuildSlateScreen(views());
  App::BuildInfoPopup(views());
  App::BuildColorPickerPopup(views());
  AddEventSystem();

  projects = std::make_shared<Landing::Services::ProjectService>(
      std::make_shared<Landing::Infrastructure::PrefsProjectRepository>());
  navigator = std::make_shared<Orvane::Base::Navigation::Navigator>(views());
  DependencyManager::Register<Orvane::Base::Ads::Public::IAdShower>(ads);
  DependencyManager::Register(std::make_shared<Metrics::TabulaMetrics>(metrics));
  DependencyManager::Register(projects);
  DependencyManager::Register(navigator);
  // The recovery writer gets the same width and height as the headless screen.
  DependencyManager::Register<Services::IBoardRecovery>(std::make_shared<Infrastructure::RecoveryWriter>(
      Infrastructure::RecoveryFiles(data_.Path()), options.width, options.height));
  // Comes after the views are built and the services registered, so whatever a view looks up while
  // initialising is already there.
  navigator->InitializeViews();
}

// TearDown is called here because the base destructor runs only after this class's members are
// gone; at this point the scratch folder, the simulated services and the open preferences still
// exist.
SlateScene::~SlateScene() {
  TearDown();
  Engine::Preferences::Close();
}

void SlateScene::OpenNewDrawing() {
  navigator->OpenScreen<Presentation::ISlateView>([](Presentation::ISlateView& board) { board.ShowWith({}); });
}

void SlateScene::OpenProject(int index) {
  auto project = Orvane::Utils::MaybeConvertions::ToMaybe(projects->Get(index));
  navigator->OpenScreen<Presentation::ISlateView>(
      [project](Presentation::ISlateView& board) { board.ShowWith(project); });
}

Engine::Color32 SlateScene::BoardPixel(int x, int y) const {
  const auto& board = *view->gameObject()->GetComponentInChildren<Delivery::DrawableWidget>(true)->GetTexture();
  return Engine::Color32(board.GetPixel(x, y));
}

std::vector<Engine::Color32> SlateScene::BoardPixels() const {
  return view->gameObject()->GetComponentInChildren<Delivery::DrawableWidget>(true)->GetTexture()->GetPixels32();
}

Engine::Vector2 SlateScene::CentreOf(std::string_view path) {
  const Engine::Rect rect = Engine::UI::FrameOf(Find(path)).ScreenRect();
  return {rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f};
}

// Searches from the newest call back. An event of that name without the key does not end the
// search, so an older one can still answer; an empty result means that none did. The value must be
// a string, or std::get throws.
std::string SlateScene::LastParameter(const std::string& event, const std::string& key) const {
  for (auto call = metrics->calls.rbegin(); call != metrics->calls.rend(); ++call)
    if (call->arguments.front() == event && call->properties)
      for (const auto& [name, value] : *call->properties)
        if (name == key) return std::get<std::string>(value);
  return "";
}

}  // namespace Tabula::Slate::Testing
