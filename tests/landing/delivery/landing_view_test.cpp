// The landing screen end to end: the real screen layout, board, popup and services in a headless
// application, driven by scripts through the headless driver.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/core/game_object.h"
#include "platform/engine/preferences/preferences.h"
#include "platform/engine/system/exceptions.h"
#include "platform/engine/ui/layout_frame.h"
#include "platform/engine/ui/object_ref.h"
#include "src/services/rating/prefs_rate_state_repository.h"
#include "tests/landing/delivery/landing_scene.h"

namespace Tabula::Landing::Testing {
namespace {

using Engine::Color32;
using Orvane::Base::Metrics::Public::MetricProperties;
using Orvane::Base::Metrics::Testing::MetricCall;
using ::testing::IsEmpty;

// Screen y grows upwards here: the tests below expect a lower row to have the smaller y.
Engine::Rect ScreenRect(const Engine::GameObject& object) { return Engine::UI::FrameOf(object).ScreenRect(); }

TEST(LandingViewTest, TheListShowsTheStoredProjectsInOrderOrElseOnlyTheHint) {
  const std::vector<std::string> cases[] = {{}, {"a", "b", "c"}};
  // A new scene per case gives both an empty scratch store. The first case leaves the loop over
  // tiles without a turn, so it checks the hint alone.
  for (const auto& names : cases) {
    LandingScene scene;
    // The projects go in before Start, because Start opens the landing screen and that is when the
    // list is read.
    scene.store.Add(names);
    scene.Start();

    EXPECT_EQ(scene.TileNames(), names);
    EXPECT_EQ(scene.Active("emptyContentHint"), names.empty());
    EXPECT_EQ(scene.Active("itemContainer"), !names.empty());
    const auto tiles = scene.Tiles();
    // A tile's red value tells which project it shows: Shade is 20 + 20 * index, so the tiles must
    // read 20, 40 and 60 from first to last.
    for (std::size_t index = 0; index < tiles.size(); ++index)
      EXPECT_EQ(scene.ThumbnailColour(*tiles[index]), ProjectStore::Shade(static_cast<int>(index))) << names[index];
    EXPECT_FALSE(scene.Active("itemTemplate")) << "the template never shows";
  }
}

TEST(LandingViewTest, ANameLongerThanATileShowsIsCutWithAnEllipsis) {
  LandingScene scene;
  const std::string fits = "Sketch";
  const std::string tooLong = "Holiday drawing of the whole family at the beach";
  // A million characters make sure that the cut does not depend on the stored name having a
  // reasonable length.
  const std::string huge = "Damaged" + std::string(1'000'000, 'x');
  scene.store.Add({fits, tooLong, huge});
  scene.Start();
  scene.Run("frames 2\n");  // drawn: the renderer sees the labels

  // These are the names as the tiles show them, cut or not. The full ones come from the store.
  const auto names = scene.TileNames();
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(names[0], fits);
  for (const std::size_t tile : {1u, 2u}) {
    const std::string& shown = names[tile];
    SCOPED_TRACE(shown);
    EXPECT_THAT(shown, ::testing::EndsWith("\u2026"));
    // The size is in bytes, and the ellipsis takes three of them in UTF-8. At most 39 bytes in all
    // leave no more than 36 for the name.
    EXPECT_LT(shown.size(), 40u);
    const std::string kept = shown.substr(0, shown.size() - std::string("\u2026").size());
    // What stands before the ellipsis must be the unchanged beginning of the stored name, so a cut
    // in the middle or a replaced character would fail.
    EXPECT_EQ(scene.store.Names()[tile].substr(0, kept.size()), kept);
  }
}

TEST(LandingViewTest, ShowingTheScreenAtStartReadsTheStoreOnce) {
  LandingScene scene;
  scene.store.Add({"a"});
  // Forgets what filling the store logged, so that the count below covers the start alone.
  scene.log.Clear();
  scene.Start();
  const auto reads = scene.log.Messages(Engine::LogLevel::Info);
  // The line is compared whole, so this counts reads of the record at index 0. A second read while
  // the screen opens would make it 2.
  EXPECT_EQ(std::count(reads.begin(), reads.end(), "ProjectRepository.Get -> projKey = 'projects/project_0'"), 1);
}

TEST(LandingViewTest, TilesFormTwoColumnsInIndexOrder) {
  LandingScene scene;
  scene.store.Add({"a", "b", "c"});
  scene.Start();
  const auto tiles = scene.Tiles();
  const Engine::Rect first = ScreenRect(*tiles[0]), second = ScreenRect(*tiles[1]), third = ScreenRect(*tiles[2]);
  // The strict comparison asks for a gap between the columns: tiles that touch would fail. Tile 2
  // then starts the second row, under tile 0.
  EXPECT_LT(first.x + first.width, second.x);
  EXPECT_FLOAT_EQ(first.y, second.y);
  EXPECT_FLOAT_EQ(third.x, first.x);
  EXPECT_LT(third.y + third.height, first.y);
}

TEST(LandingViewTest, DeletingTheSecondOfThreeKeepsTheOthersInOrderAndMovesTheThirdsRecord) {
  LandingScene scene;
  scene.store.Add({"a", "b", "c"});
  scene.Start();
  const std::vector<Engine::GameObject*> before = scene.Tiles();
  // The script counts tiles from 0, so "#1" is the tile of "b". The frame after the click lets the
  // popup come up before it is looked at.
  scene.Run("click itemContainer/#1/deleteButton\nframes 1");
  EXPECT_EQ(scene.Message(), "Delete project?");
  EXPECT_TRUE(scene.Active("cancelButton"));

  scene.Run("click okButton\nframes 1");
  EXPECT_EQ(scene.TileNames(), (std::vector<std::string>{"a", "c"}));
  // Deleting "b" ends the last tile object, not the one clicked: the object that showed "b" now
  // shows "c". Comparing pointers with those taken before the click tells this from a rebuilt
  // list.
  EXPECT_EQ(scene.Tiles(), (std::vector<Engine::GameObject*>{before[0], before[1]}))
      << "the tiles are shown again, not built anew";
  // Shade(2) is red 60, the colour "c" was added with at index 2. Its thumbnail must have come
  // along to index 1.
  EXPECT_EQ(scene.ThumbnailColour(*scene.Tiles()[1]), ProjectStore::Shade(2));
  EXPECT_EQ(scene.store.Names(), (std::vector<std::string>{"a", "c"}));
  // The count is what remains after the deletion, 2 of 3.
  EXPECT_EQ(scene.metrics->calls.back(),
            (MetricCall{"LogEvent", {"delete_project"}, MetricProperties{{"count", "2"}}}));

  // Opening the reused tile shows that it hands over the project it now displays. If it still held
  // "b" from before, the board would come up in red 40 instead of 60.
  scene.Run("click itemContainer/#1/openButton\nframes 1");
  EXPECT_FALSE(scene.Active("LandingView"));
  EXPECT_EQ(scene.BoardColour(), ProjectStore::Shade(2)) << "the third project's board";
}

TEST(LandingViewTest, DeletingTheOnlyProjectBringsBackTheHint) {
  LandingScene scene;
  scene.store.Add({"a"});
  scene.Start();
  // With one project the script can name the button without a tile index. Deleting it must switch
  // both parts of the screen over: the hint on and the container off.
  scene.Run("click deleteButton\nframes 1\nclick okButton\nframes 1");
  EXPECT_THAT(scene.Tiles(), IsEmpty());
  EXPECT_TRUE(scene.Active("emptyContentHint"));
  EXPECT_FALSE(scene.Active("itemContainer"));
}

TEST(LandingViewTest, CancellingTheDeletionKeepsEveryTileAndReportsOnlyTheAbort) {
  LandingScene scene;
  scene.store.Add({"a", "b", "c"});
  scene.Start();
  const auto before = scene.Tiles();
  // Equal addresses alone would not prove that the tiles survived, since a new object may take the
  // place of a destroyed one. The references are checked against null for that reason.
  std::vector<Engine::UI::ObjectRef> alive(before.begin(), before.end());
  scene.Run("click itemContainer/#0/deleteButton\nframes 1\nclick cancelButton\nframes 1");
  EXPECT_EQ(scene.Tiles(), before);
  for (const auto& tile : alive) EXPECT_NE(tile.get(), nullptr) << "not even rebuilt";
  EXPECT_EQ(scene.store.Names(), (std::vector<std::string>{"a", "b", "c"}));
  // The whole list of calls is compared. That works because Start forgets the calls made while the
  // scene comes up.
  EXPECT_EQ(scene.metrics->calls,
            (std::vector<MetricCall>{{"LogEvent", {"delete_project_aborted"}, MetricProperties{{"count", "3"}}}}));
}

TEST(LandingViewTest, ReturningFromTheBoardKeepsTheTilesAndAddsTheNewDrawingLast) {
  LandingScene scene;
  scene.store.Add({"a", "b"});
  scene.Start();
  // References taken before the visit to the board, to tell afterwards whether the same tile
  // objects are still there.
  std::vector<Engine::UI::ObjectRef> earlier;
  for (Engine::GameObject* tile : scene.Tiles()) earlier.emplace_back(tile);

  scene.Run("click newProjectButton\nwait 0.5\nclick backButton\nframes 1");
  // The event carries the number of projects before the new one, 2, although the store holds 3 by
  // the time of this check. It is the first call, and others may follow it during the visit.
  EXPECT_EQ(scene.metrics->calls.front(), (MetricCall{"LogEvent", {"new_project"}, MetricProperties{{"count", "2"}}}));
  EXPECT_EQ(scene.store.service->Count(), 3);
  ASSERT_TRUE(scene.Active("LandingView"));
  ASSERT_EQ(scene.Tiles().size(), 3u);
  for (std::size_t i = 0; i < earlier.size(); ++i)
    EXPECT_EQ(earlier[i].get(), scene.Tiles()[i]) << "the tiles of unchanged drawings are not built anew";
  // The test does not choose the new drawing's name, so the last tile is compared with what the
  // store holds.
  EXPECT_EQ(scene.TileNames().back(), scene.store.Names().back());
  EXPECT_EQ(scene.ThumbnailColour(*scene.Tiles().back()), (Color32{255, 255, 255, 255})) << "a blank board";
}

TEST(LandingViewTest, RatingHidesTheButtonAtOnceAndOpensTheStorePageThroughTheBridge) {
  LandingScene scene;
  scene.Start();
  // The default options give two earlier launches, so this is the third and the button is there to
  // click.
  ASSERT_TRUE(scene.Active("rateButton"));
  // The script asks for no frame after the click: the button has to be gone through the click
  // itself.
  scene.Run("click rateButton");
  EXPECT_FALSE(scene.Active("rateButton"));
  EXPECT_EQ(scene.metrics->calls, (std::vector<MetricCall>{{"Select", {"rate", "ratePopup"}, {}}}));
  // The answer is stored in the preferences, where a later decision about the button can find it.
  EXPECT_EQ(Engine::Preferences::GetInt(Orvane::Base::AppRate::Infrastructure::PrefsRateStateRepository::Key_RateState),
            Orvane::Base::AppRate::Infrastructure::PrefsRateStateRepository::Accepted);
  EXPECT_TRUE(scene.log.Contains(Engine::LogLevel::Info, "market://details?id=com.orvane.tabula"));
  EXPECT_TRUE(scene.log.Contains(Engine::LogLevel::Info,
                                 "Device: OpenURL https://play.google.com/store/apps/details?id=com.orvane.tabula"))
      << "off-device the plugin's stand-in opens the store's web page";
  EXPECT_THAT(scene.log.Messages(Engine::LogLevel::Warning), ::testing::IsEmpty());

  // Opens the screen again through the navigator, to check that a new showing does not bring the
  // button back.
  scene.navigator->OpenScreen<Presentation::ILandingView>();
  scene.Run("frames 1");
  EXPECT_FALSE(scene.Active("rateButton")) << "not decided again on the next showing";
}

TEST(LandingViewTest, TheRateButtonShowsFromTheThirdLaunchOn) {
  const struct {
    int earlierLaunches;
    bool shown;
  } cases[] = {{1, false}, {2, true}};
  // The two sides of the limit: one earlier launch makes this the second and hides the button, two
  // make it the third and show it.
  for (const auto& c : cases) {
    LandingScene scene({.earlierLaunches = c.earlierLaunches});
    scene.Start();
    EXPECT_EQ(scene.Active("rateButton"), c.shown) << c.earlierLaunches;
  }
}

TEST(LandingViewTest, AListLongerThanTheScreenScrollsToItsLastTile) {
  LandingScene scene;
  // Twelve is as many as Shade can tell apart: index 11 gives red 240, while index 12 would give
  // 260, which wraps to 4 in a byte.
  scene.store.Add({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"});
  scene.Start();
  const Engine::Rect viewport = ScreenRect(scene.Find("projectsScroll"));
  const Engine::Rect last = ScreenRect(*scene.Tiles().back());
  // With y growing upwards, the tile's top edge lies under the viewport's bottom edge. Were the
  // tile in view already, the drags would prove nothing.
  ASSERT_LT(last.y + last.height, viewport.y) << "starts out of sight";

  // Two slow drags upwards, each resting before the lift so that nothing glides.
  const std::string drag =
      "down 270 300\nframes 1\nmove 270 600\nframes 1\nmove 270 900\nframes 1\nframes 1\nup\nframes 1\n";
  // One drag goes from y 300 to y 900, so the two together ask for a scroll of 1200, the height of
  // the screen.
  scene.Run(drag + drag);
  const Engine::Rect scrolled = ScreenRect(*scene.Tiles().back());
  // The last tile's bottom edge may lie up to one unit under the viewport's, which leaves room for
  // rounding.
  EXPECT_GE(scrolled.y, viewport.y - 1.0f) << "the list's end is in view";
  // A click on the scrolled tile shows that input follows the new position. The board must have
  // red 240, the colour of index 11.
  scene.Run("click itemContainer/#11/openButton\nframes 1");
  EXPECT_EQ(scene.BoardColour(), ProjectStore::Shade(11));
}

TEST(LandingViewTest, AViewNamesTheFirstFieldItsLayoutLeftUnset) {
  LandingScene scene;
  // The component is added by hand with an empty layout, so none of its references is set. Init
  // must stop at the first one and name it, before it uses it.
  auto& object = scene.Find("views").AddChild("broken");
  const auto view = object.AddComponent<Delivery::LandingView>(Delivery::LandingViewLayout{});
  try {
    view->Init();
    // Reached when Init does not throw. FAIL records the failure and returns from the test.
    FAIL() << "Init went ahead without its references";
  } catch (const Engine::InvalidOperationException& error) {
    EXPECT_EQ(error.Message(), "LandingView needs its projectsWidget set in the layout");
  }
}

}  // namespace
}  // namespace Tabula::Landing::Testing
