/*
 * Checks when the rate offer is shown and what each answer leaves in the preferences. A simulated
 * process start builds a new repository over the same open preferences, so launch count, state and
 * snooze limit carry over through the store alone. The last test goes through the module and the
 * dependency container instead. Both the preferences and the container are static state, so the
 * fixture closes the one and the module test clears the other.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/engine/preferences/preferences.h"
#include "src/frame/container/dependency_manager.h"
#include "src/services/rating/app_rate_config.h"
#include "src/services/rating/app_rate_module.h"
#include "src/services/rating/prefs_rate_state_repository.h"
#include "src/services/rating/should_show_rate_button.h"
#include "tests/support/scratch_dir.h"
#include "tests/services/support/config_assets_folder.h"

namespace Orvane::Base::AppRate {
namespace {

using Engine::Preferences;
using Infrastructure::PrefsRateStateRepository;

class RateStateTest : public ::testing::Test {
 protected:
  RateStateTest() { Preferences::Open(data.Path()); }
  ~RateStateTest() override { Preferences::Close(); }

  // One process start: the repository counts it, the rule reads it.
  bool Launch() {
    repository = std::make_shared<PrefsRateStateRepository>();
    return Domain::ShouldShowRateButton(repository).Execute();
  }

  // The folder is a member so that it exists before the constructor body opens the preferences in
  // it and outlasts the close in the destructor body.
  ScratchDir data;
  std::shared_ptr<PrefsRateStateRepository> repository;
};

TEST_F(RateStateTest, EachLaunchCountsOnceAndTheOfferShowsFromTheThirdOn) {
  EXPECT_FALSE(Launch());
  EXPECT_EQ(Preferences::GetInt("rate/sc"), 1);
  EXPECT_FALSE(Launch());
  EXPECT_TRUE(Launch());
  EXPECT_EQ(repository->GetSessionCount(), 3);
  EXPECT_TRUE(Launch());
}

TEST_F(RateStateTest, AcceptingOrDecliningEndsTheOfferForGood) {
  for (const auto& [answer, stored] : {std::pair<std::function<void(PrefsRateStateRepository&)>, int>{
                                           [](PrefsRateStateRepository& r) { r.RateAccepted(); }, 2},
                                       {[](PrefsRateStateRepository& r) { r.RateDeclined(); }, 1}}) {
    SCOPED_TRACE(stored);
    // Wipes the count and the first answer, so the second answer also starts from launch 1 and
    // gets its offer at launch 3.
    Preferences::DeleteAll();
    for (int launch = 0; launch < 3; ++launch) Launch();
    answer(*repository);
    EXPECT_EQ(Preferences::GetInt("rate/rs"), stored);
    for (int launch = 0; launch < 20; ++launch) EXPECT_FALSE(Launch());
  }
}

TEST_F(RateStateTest, ASnoozeHidesTheOfferForItsNumberOfLaunches) {
  for (int launch = 1; launch <= 5; ++launch) Launch();
  // The limit is stored as a launch number, not as a remaining count: 5 launches so far plus 6
  // gives 11, so launches 6 to 10 stay quiet and launch 11 offers again.
  repository->RateSnoozed(6);
  EXPECT_EQ(Preferences::GetInt("rate/rs"), PrefsRateStateRepository::Snoozed);
  EXPECT_EQ(Preferences::GetInt("rate/rss"), 11);
  for (int launch = 6; launch <= 10; ++launch) EXPECT_FALSE(Launch()) << "launch " << launch;
  EXPECT_TRUE(Launch());
  // Snoozed again, the same three answers are open.
  repository->RateSnoozed(1);
  // The new limit is 11 + 1 = 12, which closes the offer for the current launch and opens it at
  // the next one.
  EXPECT_FALSE(repository->CouldRateNow());
  EXPECT_TRUE(Launch());
}

TEST_F(RateStateTest, AnUnknownStoredStateCountsAsASnooze) {
  Preferences::SetInt("rate/sc", 8);
  // No answer in these tests stores 7, yet the limit of 10 still applies to it.
  Preferences::SetInt("rate/rs", 7);
  Preferences::SetInt("rate/rss", 10);
  EXPECT_FALSE(Launch());  // launch 9
  EXPECT_TRUE(Launch());   // launch 10
}

TEST_F(RateStateTest, TheAnswersWaitForTheStoresNextSave) {
  Launch();
  repository->RateSnoozed(2);
  // A second reader of the file sees only what was saved.
  EXPECT_TRUE(Engine::PreferencesStore(data / Preferences::FileName).Entries().empty());
  Preferences::Save();
  // Launch 1 plus a snooze of 2 gives 3.
  EXPECT_EQ(Engine::PreferencesStore(data / Preferences::FileName).GetInt("rate/rss"), 3);
}

TEST_F(RateStateTest, TheModuleRegistersTheConfigTheRepositoryAndTheRuleCountingTheLaunch) {
  Utils::DependencyManager::Clear();
  Orvane::Base::Testing::ConfigAssetsFolder assets;
  assets.Write("appRateConfig", R"({"SessionsToSnooze": 4, "EmailRecipient": "help@example.org"})");
  // The asset has to be written before this call, which loads the configuration.
  AppRateModule::Init();
  const auto config = Utils::DependencyManager::Resolve<AppRateConfig>();
  EXPECT_EQ(config->SessionsToSnooze, 4);
  EXPECT_EQ(config->EmailRecipient, "help@example.org");
  // The count is 1 before the rule has run, and 1 is below the third launch, so the rule then
  // refuses.
  EXPECT_EQ(Utils::DependencyManager::Resolve<Public::IRateStateRepository>()->GetSessionCount(), 1);
  EXPECT_FALSE(Utils::DependencyManager::Resolve<Domain::ShouldShowRateButton>()->Execute());
  Utils::DependencyManager::Clear();
}

}  // namespace
}  // namespace Orvane::Base::AppRate
