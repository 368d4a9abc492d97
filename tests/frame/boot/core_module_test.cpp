/*
 * Boots the shared core module against a scratch scene and checks what ends up in the dependency
 * registry, in the log and in config objects read from disk. Config tests write a JSON file under
 * the scratch resource root and read it back by name through `FindConfig`. The `Init` tests build
 * a small object tree first, then call `Init` and resolve `ILoaderView` to see which view was
 * chosen. The registry is static, so the fixture clears it on both sides of each test.
 */
#include "src/frame/boot/core_module.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/core/scene.h"
#include "platform/engine/system/log.h"
#include "src/frame/container/dependency_manager.h"
#include "src/frame/focus/i_app_focus_detection_service.h"
#include "src/frame/loader/dummy_loader_view.h"
#include "src/frame/loader/loader_view.h"
#include "tests/support/scratch_dir.h"

namespace Orvane::Base::Shared::BootTesting {

// Works as a config type because `Fields()` pairs each JSON name with a member. The namespace
// matters too: the error for a missing asset spells the type as
// `Orvane.Base.Shared.BootTesting.SessionConfig`, so moving or renaming the struct breaks that
// expectation.
struct SessionConfig {
  int SessionsToSnooze = 6;
  std::string EmailRecipient;
  static constexpr auto Fields() {
    return std::tuple{Config::Field("SessionsToSnooze", &SessionConfig::SessionsToSnooze),
                      Config::Field("EmailRecipient", &SessionConfig::EmailRecipient)};
  }
};

namespace {

using Delivery::LoaderView;
using Engine::LogLevel;
using Utils::DependencyManager;
using ::testing::ElementsAre;

constexpr const char* NoLoaderLine = "[Info] No LoaderView object found. Creating DummyLoaderView for async rx operations.";

class CoreModuleTest : public ::testing::Test {
 protected:
  CoreModuleTest() {
    DependencyManager::Clear();
    // The root must point at the scratch directory before a test calls `FindConfig`. An asset
    // named `sessionConfig` is then read from `config/sessionConfig.json` below it.
    Engine::Resources::SetRoot(assets.Path());
    std::filesystem::create_directories(assets / "config");
  }
  // The body runs before the members are destroyed, so the registry lets go of its loader view
  // while the scene still exists.
  ~CoreModuleTest() override { DependencyManager::Clear(); }

  void WriteAsset(const std::string& name, const std::string& text) {
    std::ofstream(assets / "config" / (name + ".json")) << text;
  }

  std::shared_ptr<LoaderView> AddLoaderView(Engine::GameObject& parent, const std::string& name) {
    return parent.AddChild(name).AddComponent<LoaderView>();
  }

  ScratchDir assets;
  Engine::Scene scene;
  Engine::LogCapture log;
};

TEST_F(CoreModuleTest, AConfigAssetIsReadByItsName) {
  WriteAsset("sessionConfig", R"({"SessionsToSnooze": 2, "EmailRecipient": "support@example.com"})");
  const auto config = CoreModule::FindConfig<SessionConfig>("sessionConfig");
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(config->SessionsToSnooze, 2);
  EXPECT_EQ(config->EmailRecipient, "support@example.com");
}

TEST_F(CoreModuleTest, AMissingConfigAssetSaysWhichAssetOfWhichTypeToCreate) {
  // With another asset present, the lookup has to fail on the name and not on an empty directory.
  WriteAsset("otherConfig", "{}");
  try {
    CoreModule::FindConfig<SessionConfig>("sessionConfig");
    FAIL() << "found an asset that does not exist";
  } catch (const Engine::Exception& error) {
    EXPECT_EQ(error.Message(),
              "[ERROR] No `sessionConfig` asset found! Create a `Orvane.Base.Shared.BootTesting.SessionConfig` "
              "instance named `sessionConfig` inside `Resources`.");
  }
}

TEST_F(CoreModuleTest, AnAssetThatDoesNotReadNamesTheAssetAndTheField) {
  WriteAsset("sessionConfig", R"({"SessionsToSnooze": "six"})");
  try {
    CoreModule::FindConfig<SessionConfig>("sessionConfig");
    FAIL() << "read a text where an integer belongs";
  } catch (const Config::ConfigAssetException& error) {
    EXPECT_EQ(error.Message(), R"(Config asset "sessionConfig": field "SessionsToSnooze" must be an integer, not a string)");
  }
}

TEST_F(CoreModuleTest, ASceneWithoutALoaderViewGetsTheDummyAndOneInfoLine) {
  scene.CreateRoot("views").AddChild("LandingView");
  CoreModule::Init(scene);

  EXPECT_NE(std::dynamic_pointer_cast<Domain::DummyLoaderView>(DependencyManager::Resolve<Public::ILoaderView>()),
            nullptr);
  EXPECT_THAT(log.Messages(LogLevel::Info), ElementsAre(NoLoaderLine));
  EXPECT_NE(DependencyManager::Resolve<Public::IAppFocusDetectionService>(), nullptr);
}

TEST_F(CoreModuleTest, TheFirstLoaderViewIsFoundAlthoughItHidItselfWhenCreated) {
  auto& root = scene.CreateRoot("ui");
  const auto first = AddLoaderView(root, "LoaderView");
  AddLoaderView(root, "SecondLoaderView");
  // Guards the premise: if the view did not deactivate its own object, the test would pass without
  // showing that inactive views are searched.
  ASSERT_FALSE(first->gameObject()->activeSelf());

  CoreModule::Init(scene);

  EXPECT_EQ(DependencyManager::Resolve<Public::ILoaderView>(), first);
  EXPECT_TRUE(log.Messages(LogLevel::Info).empty());
}

// An inactive object of the view's own does not rule it out, but an inactive parent does. The
// hidden view is created first, so a search that ignored parents could return it.
TEST_F(CoreModuleTest, ALoaderViewUnderAnInactiveObjectIsNotConsidered) {
  auto& hidden = scene.CreateRoot("hidden");
  AddLoaderView(hidden, "LoaderView");
  hidden.SetActive(false);
  const auto active = AddLoaderView(scene.CreateRoot("ui"), "LoaderView");

  CoreModule::Init(scene);

  EXPECT_EQ(DependencyManager::Resolve<Public::ILoaderView>(), active);
}

}  // namespace
}  // namespace Orvane::Base::Shared::BootTesting
