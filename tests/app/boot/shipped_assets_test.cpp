/*
 * Loads the real config assets through CoreModule::FindConfig, as opposed to texts made up in a
 * test, and checks the values they ship with. Editing those files can therefore fail these tests
 * with no code changed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "platform/engine/core/resources.h"
#include "src/frame/boot/core_module.h"
#include "src/services/metrics/metrics_config.h"
#include "src/services/rating/app_rate_config.h"
#include "src/services/remote_config/dynamic_config_config.h"

namespace Orvane::Base::Shared {
namespace {

class ShippedAssetsTest : public ::testing::Test {
 protected:
  ShippedAssetsTest() {
    // The root is derived from this source file's path, three folders up, so the working directory
    // does not matter as long as __FIL__ is absolute.
    Engine::Resources::SetRoot(std::filesystem::path(__FILE__).parent_path() / "../../../assets");
  }
};

TEST_F(ShippedAssetsTest, TheMetricsAssetCarriesNoAnalyticsKey) {
  const auto config = CoreModule::FindConfig<Metrics::MetricsConfig>("metricsConfig");
  EXPECT_EQ(config->AmplitudeApiKey, "");
}

TEST_F(ShippedAssetsTest, TheRatingAssetSendsFeedbackToAPlaceholderAddress) {
  const auto config = CoreModule::FindConfig<AppRate::AppRateConfig>("appRateConfig");
  EXPECT_EQ(config->EmailRecipient, "support@example.com");
  EXPECT_GT(config->SessionsToSnooze, 0);
}

TEST_F(ShippedAssetsTest, TheRemoteConfigurationDefaultsHaveDistinctKeys) {
  const auto config = CoreModule::FindConfig<DynamicConfig::DynamicConfigConfig>("dynamicConfigConfig");
  // An empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(config->defaultConfig.empty());
  std::set<std::string> keys;
  // insert reports false in second for a key already in the set, so the failure names the repeated
  // key.
  for (const auto& field : config->defaultConfig) EXPECT_TRUE(keys.insert(field.key).second) << field.key;
}

}  // namespace
}  // namespace Orvane::Base::Shared
