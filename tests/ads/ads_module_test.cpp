/*
 * Starts the ads module in a real scene against fake ad and consent SDKs and checks what it
 * registers, requests and shows. Each test chooses the config, either written to a scratch
 * resource folder, left out or taken from the shipped assets, and sets any consent before Init,
 * because Init may start the ads at once. Results are read from the static dependency container,
 * the fakes' records, the log and the scene's root objects.
 */
#include "src/ads/ads_module.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/scene/launch_cover.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/core/resources.h"
#include "platform/engine/core/scene.h"
#include "platform/engine/system/exceptions.h"
#include "platform/engine/system/log.h"
#include "platform/sdk/ads/fake_mobile_ads.h"
#include "platform/sdk/ads/overlay_layer.h"
#include "platform/sdk/consent/fake_consent.h"
#include "src/ads/domain/auto_request_ads_service.h"
#include "src/ads/infrastructure/admob_ads.h"
#include "src/frame/container/dependency_manager.h"
#include "src/frame/focus/app_focus_detection_service.h"
#include "tests/support/scratch_dir.h"
#include "tests/services/metrics/recording_metrics_service.h"
#include "tests/support/frame_stepper.h"
#include "tests/support/ads_platform.h"

namespace Orvane::Base::Ads {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using Utils::DependencyManager;

class AdsModuleTest : public ::testing::Test {
 protected:
  AdsModuleTest() {
    // The container is static, so registrations from an earlier test would otherwise still resolve
    // here.
    DependencyManager::Clear();
    DependencyManager::Register<Metrics::Public::IMetricsService>(std::shared_ptr<Metrics::Public::IMetricsService>(
        std::make_shared<Metrics::Testing::RecordingMetricsService>()));
    DependencyManager::Register<Shared::Public::IAppFocusDetectionService>(
        std::shared_ptr<Shared::Public::IAppFocusDetectionService>(
            std::make_shared<Shared::Domain::AppFocusDetectionService>()));
    // Only files the test writes can be found, which is what makes the missing-asset case
    // possible.
    Engine::Resources::SetRoot(assets.Path());
    std::filesystem::create_directories(assets / "config");
  }
  // Runs before the members are destroyed, so the container lets go of its services while the
  // application and the SDK fakes still exist.
  ~AdsModuleTest() override { DependencyManager::Clear(); }

  // The temporary stream is closed at the end of the statement, so the text is written out before
  // Init reads it.
  void WriteConfig(const std::string& text) { std::ofstream(assets / "config" / "adsConfig.json") << text; }
  Engine::Scene& scene() { return frames.application().scene(); }
  // Searches root objects only, not their children, and gives null when none has the name; the
  // scene keeps ownership.
  Engine::GameObject* Root(const std::string& name) {
    for (const auto& root : scene().roots())
      if (root->name() == name) return root.get();
    return nullptr;
  }

  Orvane::Testing::FrameStepper frames{0.1f};
  ScratchDir assets;
  Engine::LogCapture log;
  std::shared_ptr<Sdk::Ads::FakeMobileAds> sdk = std::make_shared<Sdk::Ads::FakeMobileAds>();
  Sdk::ScopedInstance<Sdk::Ads::IMobileAds> sdkSlot{Sdk::Ads::SharedMobileAds(), sdk};
  std::shared_ptr<Sdk::Consent::FakeConsent> consent = std::make_shared<Sdk::Consent::FakeConsent>();
  Sdk::ScopedInstance<Sdk::Consent::IConsent> consentSlot{Sdk::Consent::SharedConsent(), consent};
};

TEST_F(AdsModuleTest, ItRegistersTheWrapperThenThePolicyUnderBothInterfacesAndStartsTheConsentRequest) {
  if (!Testing::AdsPlatform) GTEST_SKIP() << "ads need a phone platform";
  WriteConfig("{}");
  AdsModule::Init(scene(), Tabula::App::BuildLaunchCover);

  EXPECT_NE(std::dynamic_pointer_cast<Infrastructure::AdmobAds>(DependencyManager::Resolve<Public::IAdsService>()),
            nullptr);
  const auto shower = DependencyManager::Resolve<Public::IAdShower>();
  const auto privacy = DependencyManager::Resolve<Public::IAdsPrivacySettings>();
  const auto policy = std::dynamic_pointer_cast<Domain::AutoRequestAdsService>(shower);
  ASSERT_NE(policy, nullptr);
  // Both casts lead to the same object, so the two interfaces share one policy and its state.
  EXPECT_EQ(std::dynamic_pointer_cast<Domain::AutoRequestAdsService>(privacy), policy);
  EXPECT_THAT(consent->calls, ElementsAre("Update(default)"));
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "[Ads] RequestConsent..."));
  ASSERT_NE(Root(Sdk::Ads::OverlayLayer::ObjectName), nullptr);
  EXPECT_EQ(Sdk::Ads::OverlayLayer::Current()->gameObject(), Root(Sdk::Ads::OverlayLayer::ObjectName));
}

// The config folder exists but is empty. There is no platform skip, as the error is expected
// everywhere.
TEST_F(AdsModuleTest, WithoutItsAssetItStopsNamingTheAssetAndRegistersNothing) {
  try {
    AdsModule::Init(scene(), Tabula::App::BuildLaunchCover);
    FAIL() << "no error";
  } catch (const Engine::Exception& error) {
    EXPECT_EQ(error.Message(),
              "[ERROR] No `adsConfig` asset found! Create a `Orvane.Base.Ads.AdsConfig` instance named `adsConfig` "
              "inside `Resources`.");
  }
  EXPECT_ANY_THROW(DependencyManager::Resolve<Public::IAdsService>());
  EXPECT_ANY_THROW(DependencyManager::Resolve<Public::IAdShower>());
}

TEST_F(AdsModuleTest, TheShippedAssetLoadsTheSampleAdUnitsOnceConsentAllows) {
  if (!Testing::AdsPlatform) GTEST_SKIP() << "ads need a phone platform";
  // Replaces the scratch root with the project's assets, found from this source file's path.
  Engine::Resources::SetRoot(std::filesystem::path(__FILE__).parent_path() / "../../assets");
  consent->canRequestAds = true;
  AdsModule::Init(scene(), Tabula::App::BuildLaunchCover);
  // The list is exact, so it also shows that the shipped config requests no rewarded ad.
  EXPECT_THAT(sdk->journal->Lines(),
              ElementsAre("Initialize", "CreateBannerView(ca-app-pub-3940256099942544/6300978111, 320x50, 1)",
                          "banner1.LoadAd", "LoadInterstitialAd(ca-app-pub-3940256099942544/1033173712)",
                          "LoadAppOpenAd(ca-app-pub-3940256099942544/9257395921)"));
}

TEST_F(AdsModuleTest, TheLaunchCoverGoesIntoTheSceneAndLeavesAfterThreeSeconds) {
  if (!Testing::AdsPlatform) GTEST_SKIP() << "ads need a phone platform";
  WriteConfig(R"({"EnableAppOpenAdImplementation": true, "ShowAppOpenAdWhenOpeningApp": true})");
  consent->canRequestAds = true;
  AdsModule::Init(scene(), Tabula::App::BuildLaunchCover);
  const auto* cover = Root("AppOpenLoadingCanvas");
  ASSERT_NE(cover, nullptr);
  EXPECT_TRUE(cover->activeSelf());
  // At 0.1 s a frame, 29 frames make 2.9 s and the thirtieth reaches 3.0 s. The pointer is read
  // again afterwards, so the cover must be deactivated and not destroyed.
  frames.Frames(29);
  EXPECT_TRUE(cover->activeSelf());
  frames.Frames(1);
  EXPECT_FALSE(cover->activeSelf());
}

}  // namespace
}  // namespace Orvane::Base::Ads
