/*
 * Checks that the module turns the configuration asset into a registered remote configuration
 * service, and that a repeated key prevents it. The fixture puts a fake platform in the shared
 * slot and completes the dependency check first. Readiness is therefore already known when the
 * module starts, and the defaults reach the fake during Init without a frame being run.
 */
#include "src/services/remote_config/dynamic_config_module.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/sdk/app_platform/fake_app_platform.h"
#include "src/frame/container/dependency_manager.h"
#include "src/services/remote_config/firebase_module.h"
#include "src/services/remote_config/firebase_remote_config_adapter.h"
#include "tests/services/support/config_assets_folder.h"

namespace Orvane::Base::DynamicConfig {
namespace {

using Utils::DependencyManager;
using ::testing::ElementsAre;

class DynamicConfigModuleTest : public ::testing::Test {
 protected:
  DynamicConfigModuleTest() {
    DependencyManager::Clear();
    // Members are built before this body runs, so the fake is already in place when the module is
    // initialised.
    Firebase::FirebaseModule::Init();
    platform->CompleteDependencyCheck(Sdk::AppPlatform::DependencyStatus::Available);
  }
  ~DynamicConfigModuleTest() override { DependencyManager::Clear(); }

  Testing::ConfigAssetsFolder assets;
  std::shared_ptr<Sdk::AppPlatform::FakeAppPlatform> platform = std::make_shared<Sdk::AppPlatform::FakeAppPlatform>();
  Sdk::ScopedInstance<Sdk::AppPlatform::IAppPlatform> platformInPlace{Sdk::AppPlatform::SharedPlatform(), platform};
};

TEST_F(DynamicConfigModuleTest, RegistersTheRemoteConfigurationOverTheAssetsDefaults) {
  assets.Write("dynamicConfigConfig",
               R"({"defaultConfig": [{"key": "b", "value": "2"}, {"key": "a", "value": "1"}, {"key": "c"}]})");
  DynamicConfigModule::Init();
  const auto service = DependencyManager::Resolve<Public::IDynamicConfigService>();
  ASSERT_TRUE(std::dynamic_pointer_cast<Infrastructure::FirebaseRemoteConfigAdapter>(service));
  // The asset lists b, a, c but the request is ordered by key, and the entry without a value is
  // installed as empty text.
  EXPECT_THAT(platform->remoteConfig.Requests(), ElementsAre("SetDefaults({a=1, b=2, c=})"));
}

TEST_F(DynamicConfigModuleTest, ARepeatedKeyStopsTheModuleNamingTheKey) {
  assets.Write("dynamicConfigConfig",
               R"({"defaultConfig": [{"key": "limit", "value": "1"}, {"key": "limit", "value": "2"}]})");
  try {
    DynamicConfigModule::Init();
    FAIL() << "no error";
  } catch (const Engine::ArgumentException& error) {
    // An exception of another type is not caught here and fails the test.
    EXPECT_EQ(error.Message(), "An item with the same key has already been added. Key: limit");
  }
  // The failed Init must leave no service registered, so resolving it throws as well.
  EXPECT_THROW(DependencyManager::Resolve<Public::IDynamicConfigService>(), Engine::Exception);
}

}  // namespace
}  // namespace Orvane::Base::DynamicConfig
