/*
 * Builds the landing scene headlessly, on a store folder of its own, and reads back what it shows.
 * The constructor configures the SDK environment, builds the screens and popups and registers the
 * services, but opens nothing. Start then opens the landing view, so a test calls it before it
 * looks at tiles. The readers take tile objects, names and centre pixels straight from the scene's
 * objects, not from a screenshot.
 */
#include "tests/landing/delivery/landing_scene.h"

#include "app/scene/info_popup.h"
#include "app/scene/landing_screen.h"
#include "app/scene/settings_popup.h"
#include "app/scene/slate_screen.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/core/scene.h"
#include "platform/engine/preferences/preferences.h"
#include "platform/engine/ui/raw_image.h"
#include "platform/engine/ui/text.h"
#include "platform/sdk/sdk_environment.h"
#include "src/board/drawable_widget.h"
#include "src/frame/container/dependency_manager.h"
#include "src/ads/public/i_ads_privacy_settings.h"
#include "src/landing/metrics/tabula_metrics.h"
#include "src/services/native_popups/android_native_popups.h"
#include "src/services/rating/prefs_rate_state_repository.h"
#include "src/services/rating/should_show_rate_button.h"
#include "tests/board/recovery/recording_board_recovery.h"

namespace Tabula::Landing::Testing {

using Orvane::Utils::DependencyManager;
namespace AppRate = Orvane::Base::AppRate;

namespace {

// The consent answer of most users: no privacy options, so the settings button stays hidden.
class NoPrivacyOptions final : public Orvane::Base::Ads::Public::IAdsPrivacySettings {
 public:
  bool HasToShowPrivacyButton() override { return false; }
  void ShowAdsPrivacyOptions() override {}
};

}  // namespace

LandingScene::LandingScene(SceneOptions options)
    : HeadlessViews(options.width, options.height), store(options.storeFolder) {
  Sdk::Environment::Configure(store.Path(), store.Path() / "no-sdk-settings",
                              {.packageIdentifier = "com.orvane.tabula",
                               .activityClass = Orvane::Base::NativePopups::AndroidNativePopups::ActivityClass});
  // Written before the rate repository below is created, so the repository finds the earlier
  // launches whenever it reads the count.
  Engine::Preferences::SetInt(AppRate::Infrastructure::PrefsRateStateRepository::Key_SessionCount,
                              options.earlierLaunches);

  // The landing screen takes the settings popup as an argument, so the popup is built first, and
  // from the parent of views() rather than views() itself.
  view = App::BuildLandingScreen(views(), App::BuildSettingsPopup(*views().parent()));
  App::BuildSlateScreen(views());
  App::BuildInfoPopup(views());
  AddEventSystem();

  navigator = std::make_shared<Orvane::Base::Navigation::Navigator>(views());
  // One repository serves both the interface and the rule registered below, so the two work on the
  // same rate state.
  auto rateState = std::make_shared<AppRate::Infrastructure::PrefsRateStateRepository>();
  DependencyManager::Register<AppRate::Public::IRateStateRepository>(rateState);
  DependencyManager::Register(std::make_shared<AppRate::Domain::ShouldShowRateButton>(rateState));
  DependencyManager::Register<Orvane::Base::Ads::Public::IAdShower>(ads);
  DependencyManager::Register<Orvane::Base::Ads::Public::IAdsPrivacySettings>(
      std::shared_ptr<Orvane::Base::Ads::Public::IAdsPrivacySettings>(std::make_shared<NoPrivacyOptions>()));
  // Wraps the recorder that the scene keeps, the same one whose calls Start() clears.
  DependencyManager::Register(std::make_shared<Metrics::TabulaMetrics>(metrics));
  DependencyManager::Register(store.service);
  DependencyManager::Register(navigator);
  DependencyManager::Register<Slate::Services::IBoardRecovery>(
      std::make_shared<Slate::Testing::RecordingBoardRecovery>());
}

// Before the store goes, which the scene's views may still read.
LandingScene::~LandingScene() { TearDown(); }

void LandingScene::Start() {
  navigator->InitializeViews();
  navigator->OpenScreen<Presentation::ILandingView>();
  Run("frames 1");
  // Cleared after the first frame, so what opening the screen reported is dropped and a test
  // counts only the calls that follow.
  metrics->calls.clear();
}

std::vector<Engine::GameObject*> LandingScene::Tiles() {
  std::vector<Engine::GameObject*> tiles;
  const auto container = view->gameObject()->GetComponentsInChildren<Delivery::ProjectItemWidget>(true);
  // Only widgets directly under an object named itemContainer count as tiles; one placed elsewhere
  // below the view is left out.
  for (const auto& tile : container)
    if (tile->gameObject()->parent()->name() == "itemContainer") tiles.push_back(tile->gameObject());
  return tiles;
}

// Takes the first Text found under each tile, in the order of Tiles(), so both lists share their
// indices and equal names stay separate entries.
std::vector<std::string> LandingScene::TileNames() {
  std::vector<std::string> names;
  for (Engine::GameObject* tile : Tiles())
    names.push_back(tile->GetComponentInChildren<Engine::UI::Text>()->text());
  return names;
}

// Samples one pixel at the halved size, so a 100 by 60 texture is read at (50, 30). A tile without
// a texture gives a default Color32.
Engine::Color32 LandingScene::ThumbnailColour(Engine::GameObject& tile) {
  const auto& texture = tile.GetComponentInChildren<Engine::UI::RawImage>()->texture();
  if (!texture) return {};
  return Engine::Color32(texture->GetPixel(texture->width() / 2, texture->height() / 2));
}

// Needs a DrawableWidget in the scene that already has its texture, as both are used without a
// check, unlike the texture in ThumbnailColour().
Engine::Color32 LandingScene::BoardColour() {
  const auto board = scene().FindObjectOfType<Slate::Delivery::DrawableWidget>(true);
  const auto& texture = *board->GetTexture();
  return Engine::Color32(texture.GetPixel(texture.width() / 2, texture.height() / 2));
}

}  // namespace Tabula::Landing::Testing
