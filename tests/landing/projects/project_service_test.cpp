/*
 * Runs the project service over a real repository and store, showing that adds, reads, updates and
 * deletes reach the stored records and that a null repository is refused.
 */
#include "src/landing/projects/project_service.h"

#include <gtest/gtest.h>

#include "tests/landing/projects/project_store_fixture.h"

namespace Tabula::Landing::Services {
namespace {

using Engine::Color32;
using Testing::AllPixelsAre;
using Testing::Board;

class ProjectServiceTest : public Testing::ProjectStoreTest {
 protected:
  ProjectService service{std::make_shared<Infrastructure::PrefsProjectRepository>()};
};

TEST_F(ProjectServiceTest, StoresReadsAndUpdatesProjectsThroughTheRepository) {
  auto first = service.Add("first", Board(8, 8, Color32(1, 2, 3, 255)));
  service.Add("second", Board(8, 8, Color32(4, 5, 6, 255)));
  first->SetBoardTexture(Board(8, 8, Color32(7, 8, 9, 255)));
  service.Update(*first);

  EXPECT_EQ(service.Count(), 2);
  EXPECT_EQ(service.Get(1)->ProjectName(), "second");
  EXPECT_TRUE(AllPixelsAre(*service.Get(0)->GetBoardTexture(), Color32(7, 8, 9, 255)));
}

TEST_F(ProjectServiceTest, DeletesTheProjectAtItsIndex) {
  for (const char* name : {"a", "b", "c"}) service.Add(name, Board(4, 4, Testing::White));

  // Delete takes the project and goes by the index it carries, 1 here, so "c" moves down from
  // index 2 to 1.
  service.Delete(*service.Get(1));

  ASSERT_EQ(service.Count(), 2);
  EXPECT_EQ(service.Get(0)->ProjectName(), "a");
  EXPECT_EQ(service.Get(1)->ProjectName(), "c");
}

// A plain TEST without the fixture, because the constructor must throw before a store is needed.
TEST(ProjectServiceConstructionTest, RefusesANullRepository) {
  EXPECT_THROW(ProjectService(nullptr), Engine::ArgumentException);
}

}  // namespace
}  // namespace Tabula::Landing::Services
