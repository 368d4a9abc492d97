/*
 * Checks that the landing module registers one shared project service and that a project added
 * through it reaches the open preferences store.
 */
#include "src/landing/projects/landing_module.h"

#include <gtest/gtest.h>

#include "src/frame/container/dependency_manager.h"
#include "src/landing/projects/project_service.h"
#include "tests/landing/projects/project_store_fixture.h"

namespace Tabula::Landing {
namespace {

using Orvane::Utils::DependencyManager;

class LandingModuleTest : public Testing::ProjectStoreTest {
 protected:
  LandingModuleTest() { DependencyManager::Clear(); }
  // Runs before the base destructor, so the registrations are dropped while the store is still
  // open.
  ~LandingModuleTest() override { DependencyManager::Clear(); }
};

TEST_F(LandingModuleTest, RegistersOneProjectServiceOverTheStore) {
  LandingModule::Init();

  auto service = DependencyManager::Resolve<Services::ProjectService>();
  ASSERT_NE(service, nullptr);
  // A second resolve must give the same pointer, not a new service.
  EXPECT_EQ(DependencyManager::Resolve<Services::ProjectService>(), service);
  service->Add("p", Testing::Board(4, 4, Testing::White));
  EXPECT_EQ(Engine::Preferences::GetInt("projects/count"), 1);
}

}  // namespace
}  // namespace Tabula::Landing
