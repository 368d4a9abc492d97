/*
 * Checks the module's wiring from end to end: Init takes the container of views, hides them and
 * registers a Navigator, which is then resolved and used to open a screen.
 */
#include "src/frame/navigation/navigation_module.h"

#include <gtest/gtest.h>

#include "platform/engine/core/component.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/core/scene.h"
#include "platform/engine/system/log.h"
#include "src/frame/container/dependency_manager.h"
#include "src/frame/navigation/navigator.h"

namespace Orvane::Base::Navigation {
namespace {

class CountingScreen final : public Engine::Component, public ISimpleScreen {
 public:
  void Init() override { ++inits; }
  void Hide() override {}
  void Show() override { ++shows; }
  int inits = 0;
  int shows = 0;
};

TEST(NavigationModuleTest, RegistersANavigatorOverTheViewsContainer) {
  Utils::DependencyManager::Clear();
  Engine::LogCapture log;
  Engine::Scene scene;
  auto& views = scene.CreateRoot("views");
  const auto screen = views.AddChild("CountingScreen").AddComponent<CountingScreen>();

  NavigationModule::Init(views);

  // Init has already hidden the view, before any call on the navigator.
  EXPECT_FALSE(screen->gameObject()->activeSelf());
  const auto navigator = Utils::DependencyManager::Resolve<Navigator>();
  // Views are initialised by this separate call, not by NavigationModule::Init; opening a screen
  // before it logs an error.
  navigator->InitializeViews();
  navigator->OpenScreen<CountingScreen>();
  EXPECT_EQ(screen->inits, 1);
  EXPECT_EQ(screen->shows, 1);
  // Drops the registered navigator before the scene goes and leaves the registry empty for the
  // next test.
  Utils::DependencyManager::Clear();
}

}  // namespace
}  // namespace Orvane::Base::Navigation
