/*
 * Boots the application's real modules in a test scene and checks what is registered, what is
 * logged and when the landing screen opens. The fixture points the global state at scratch folders
 * and the shipped assets; Boot then creates the boot object, which registers services at once,
 * while views open when a frame is stepped. Failed boots are read through Registered, whose list
 * follows the boot order, so a stop at one module shows as a run of true followed by false.
 */
#include "app/boot/tabula_boot.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "app/scene/launch_cover.h"
#include "platform/engine/core/application.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/core/resources.h"
#include "platform/engine/preferences/preferences.h"
#include "platform/engine/system/log.h"
#include "platform/sdk/sdk_environment.h"
#include "src/ads/public/i_ad_shower.h"
#include "src/ads/public/i_ads_privacy_settings.h"
#include "src/ads/public/i_ads_service.h"
#include "src/frame/boot/tabula_init.h"
#include "src/frame/container/dependency_manager.h"
#include "src/frame/focus/i_app_focus_detection_service.h"
#include "src/frame/loader/i_loader_view.h"
#include "src/frame/loader/loader_view.h"
#include "src/frame/navigation/navigator.h"
#include "src/landing/metrics/tabula_metrics.h"
#include "src/board/recovery/i_board_recovery.h"
#include "src/landing/projects/project_service.h"
#include "src/services/metrics/i_metrics_service.h"
#include "src/services/rating/app_rate_config.h"
#include "src/services/rating/i_rate_state_repository.h"
#include "src/services/rating/should_show_rate_button.h"
#include "src/services/remote_config/i_dynamic_config_service.h"
#include "tests/board/presentation/landing_stand_in.h"
#include "tests/support/ads_platform.h"
#include "tests/support/frame_stepper.h"
#include "tests/support/scratch_dir.h"

namespace Tabula::BootTesting {
namespace {

namespace Base = Orvane::Base;
using Engine::LogLevel;
using Orvane::Utils::DependencyManager;

const std::filesystem::path ShippedAssets = std::filesystem::path(__FILE__).parent_path() / "../../../assets";
// Compared as a whole line, so it must match the logged text exactly.
constexpr const char* NoLoaderLine = "[Info] No LoaderView object found. Creating DummyLoaderView for async rx operations.";
using Orvane::Base::Testing::AdsPlatform;

// Whether each registration of the boot, in its order, resolves.
std::vector<bool> Registered() {
  // A failed resolve may show as an exception or as a null pointer; both count as not registered.
  const auto has = [](auto resolve) {
    try {
      return resolve() != nullptr;
    } catch (const Engine::Exception&) {
      return false;
    }
  };
  // The order matters: the failure tests expect a prefix of true values. Five entries come before
  // metrics, seven before the ads service, and there are fourteen in all, so a new registration
  // changes those numbers too.
  return {
      has([] { return DependencyManager::Resolve<Base::Shared::Public::ILoaderView>(); }),
      has([] { return DependencyManager::Resolve<Base::Shared::Public::IAppFocusDetectionService>(); }),
      has([] { return DependencyManager::Resolve<Base::AppRate::AppRateConfig>(); }),
      has([] { return DependencyManager::Resolve<Base::AppRate::Public::IRateStateRepository>(); }),
      has([] { return DependencyManager::Resolve<Base::AppRate::Domain::ShouldShowRateButton>(); }),
      has([] { return DependencyManager::Resolve<Base::Metrics::Public::IMetricsService>(); }),
      has([] { return DependencyManager::Resolve<Base::DynamicConfig::Public::IDynamicConfigService>(); }),
      has([] { return DependencyManager::Resolve<Base::Ads::Public::IAdsService>(); }),
      has([] { return DependencyManager::Resolve<Base::Ads::Public::IAdShower>(); }),
      has([] { return DependencyManager::Resolve<Base::Ads::Public::IAdsPrivacySettings>(); }),
      has([] { return DependencyManager::Resolve<Base::Navigation::Navigator>(); }),
      has([] { return DependencyManager::Resolve<Metrics::TabulaMetrics>(); }),
      has([] { return DependencyManager::Resolve<Landing::Services::ProjectService>(); }),
      has([] { return DependencyManager::Resolve<Slate::Services::IBoardRecovery>(); }),
  };
}

// A scene as the application lays it out, with a landing screen that counts its showings, booted by
// the real boot object over the real modules and a scratch data folder.
class TabulaInitTest : public ::testing::Test {
 protected:
  // The container, resources, preferences and SDK settings are global, so they are set before
  // anything boots. The landing view is also added here, since it must be in the scene by the time
  // Boot runs.
  TabulaInitTest() {
    DependencyManager::Clear();
    Engine::Resources::SetRoot(ShippedAssets);
    Engine::Preferences::Open(data.Path());
    Engine::Application::SetPersistentDataPath(data.Path());
    Sdk::Environment::Configure(data.Path(), data / "no-sdk-settings");
    landing = views().AddChild("LandingView").AddComponent<Slate::Testing::LandingStandIn>();
  }
  // The scene goes first, while the container, SDK settings and preferences its objects were
  // booted with are still in place.
  ~TabulaInitTest() override {
    scene().DestroyAll();
    DependencyManager::Clear();
    Sdk::Environment::Reset();
    Engine::Preferences::Close();
    Engine::Application::SetPersistentDataPath({});
  }

  Engine::Scene& scene() { return frames.application().scene(); }
  // Created on first use and then remembered; after a DestroyAll the pointer must be set to null,
  // or the next call would return a destroyed object.
  Engine::GameObject& views() {
    if (!viewsContainer) viewsContainer = &scene().CreateRoot("views");
    return *viewsContainer;
  }
  // Adding the component runs the registrations, but the scene has not started yet: a test must
  // step a frame before it expects a view.
  std::shared_ptr<TabulaInit> Boot() {
    return scene().CreateRoot("TabulaInit").AddComponent<TabulaInit>(views(), App::TabulaBoot(App::BuildLaunchCover));
  }

  // Declared first and so destroyed last: the scratch folder outlives the log capture and the
  // application that use it.
  ScratchDir data;
  Engine::LogCapture log;
  Orvane::Testing::FrameStepper frames;
  Engine::GameObject* viewsContainer = nullptr;
  std::shared_ptr<Slate::Testing::LandingStandIn> landing;
};

TEST_F(TabulaInitTest, CreationRegistersEveryServiceAndTheSceneStartOpensTheLandingScreen) {
  if (!AdsPlatform) GTEST_SKIP() << "ads need a phone platform";
  // The loader has to exist before Boot, otherwise the dummy would be registered and its info line
  // logged.
  scene().CreateRoot("loader").AddComponent<Base::Shared::Delivery::LoaderView>();
  const auto init = Boot();

  EXPECT_THAT(Registered(), ::testing::Each(true));
  EXPECT_FALSE(landing->gameObject()->activeSelf()) << "the navigator hides the views when it is built";
  EXPECT_EQ(landing->shows, 0) << "views open when the scene starts, not before";
  EXPECT_FALSE(log.Contains(LogLevel::Info, NoLoaderLine));

  frames.Frames(1);
  EXPECT_EQ(landing->shows, 1);
  EXPECT_TRUE(landing->gameObject()->activeSelf());
  // The message is evaluated just on failure, when the list has at least one entry, so front is
  // not called on an empty list.
  EXPECT_TRUE(log.Messages(LogLevel::Error).empty()) << log.Messages(LogLevel::Error).front();
}

TEST_F(TabulaInitTest, WithoutALoaderViewTheDummyIsUsedWithOneInfoLineAndBootGoesOn) {
  if (!AdsPlatform) GTEST_SKIP() << "ads need a phone platform";
  Boot();
  frames.Frames(1);

  // Exactly one, so a dummy created a second time during boot or the first frame would fail.
  EXPECT_EQ(std::ranges::count(log.Messages(LogLevel::Info), std::string(NoLoaderLine)), 1);
  EXPECT_EQ(landing->shows, 1);
}

// This needs no platform skip: boot stops at metrics, before the ads module is reached.
TEST_F(TabulaInitTest, AMissingMetricsAssetStopsBootAtTheMetricsModule) {
  ScratchDir assets;
  // The asset is removed from a copy, so the shipped folder stays whole for the other tests.
  std::filesystem::copy(ShippedAssets, assets.Path(), std::filesystem::copy_options::recursive);
  std::filesystem::remove(assets / "config" / "metricsConfig.json");
  Engine::Resources::SetRoot(assets.Path());
  const auto init = Boot();
  // Frames still run after the failure, to show that the scene start adds no second error.
  frames.Frames(2);

  const std::string failure =
      "[ERROR] No `metricsConfig` asset found! Create a `Orvane.Base.Metrics.MetricsConfig` instance named "
      "`metricsConfig` inside `Resources`.";
  EXPECT_THAT(log.Messages(LogLevel::Error), ::testing::ElementsAre(failure))
      << "the scene start looks for no navigator after a failed boot";
  EXPECT_EQ(init->BootFailure(), failure);
  // The loader, focus detection, rating config, rate state and rate button precede metrics; resize
  // fills the other nine of the fourteen with false.
  const std::vector<bool> beforeMetrics(5, true);
  std::vector<bool> expected = beforeMetrics;
  expected.resize(14, false);
  EXPECT_EQ(Registered(), expected);
  EXPECT_EQ(landing->shows, 0);
}

TEST_F(TabulaInitTest, EachStartCountsOneSessionBeforeAnyViewExists) {
  // Preferences stay open across the rounds while the scene and container are emptied, so the
  // count carries on as 1, 2, 3. No frame is stepped, which shows that the session is counted
  // during Boot itself.
  for (int start = 1; start <= 3; ++start) {
    SCOPED_TRACE(start);
    Boot();
    EXPECT_EQ(Engine::Preferences::GetInt("rate/sc"), start);
    scene().DestroyAll();
    // The views container went with the scene; views() below then makes a new one for the next
    // landing view.
    viewsContainer = nullptr;
    DependencyManager::Clear();
    landing = views().AddChild("LandingView").AddComponent<Slate::Testing::LandingStandIn>();
  }
}

// The desktop builds answer as the Android build; a build for no phone platform cannot have ads.
TEST_F(TabulaInitTest, WithoutAPhonePlatformBootStopsAtTheAdsModule) {
  // The opposite skip to the tests above: this failure can be seen just where ads have no
  // platform.
  if (AdsPlatform) GTEST_SKIP() << "built for a phone platform";
  const auto init = Boot();
  frames.Frames(1);

  EXPECT_THAT(log.Messages(LogLevel::Error), ::testing::ElementsAre("Cannot initialize Admob: Invalid platform"));
  EXPECT_EQ(init->BootFailure(), "Cannot initialize Admob: Invalid platform");
  // Metrics and remote configuration are registered too by now, so seven are true; the three ads
  // entries and the four after them stay false.
  std::vector<bool> expected(7, true);
  expected.resize(14, false);
  EXPECT_EQ(Registered(), expected);
  EXPECT_EQ(landing->shows, 0);
}

}  // namespace
}  // namespace Tabula::BootTesting
