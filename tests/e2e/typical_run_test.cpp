// A user's typical run through the application: one process a start, all on the same data folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "tests/e2e/headless_app.h"

namespace Tabula::EndToEnd {
namespace {

constexpr Rgb Black{0, 0, 0};
constexpr Rgb White{255, 255, 255};

class TypicalRunTest : public ::testing::Test {
 protected:
  // Whether an active object is at path once the script has run. Every call is a start of the app.
  bool Shown(const std::string& script, const std::string& path) {
    const auto result = app.Run(script + "click " + path + "\n");
    if (result.exitCode == 2 && result.err.find("no active object at the path") != std::string::npos) return false;
    if (result.exitCode != 0) throw std::runtime_error(result.err);
    return true;
  }
  bool TileShown(int index) { return Shown("frames 2\n", "itemContainer/#" + std::to_string(index) + "/openButton"); }
  // The board as it shows after opening the tile at index from the landing screen, the first thing
  // the run does: the scene is ready before its first frame.
  Picture OpenedBoard(int index) {
    app.MustRun("click itemContainer/#" + std::to_string(index) + "/openButton\nwait 0.5\nboard board.png\n");
    return app.Output("board.png");
  }
  int StoredCount() { return app.Preferences().value("projects/count", 0); }
  // The stored projects' records, without the keys that change with every start.
  nlohmann::json StoredProjects() {
    nlohmann::json projects;
    const nlohmann::json store = app.Preferences();
    for (const auto& [key, value] : store.items())
      if (key.starts_with("projects/")) projects[key] = value;
    return projects;
  }
  // The analytics events of that name, as the event-analytics SDK received them.
  std::vector<nlohmann::json> Events(const std::string& name) {
    std::vector<nlohmann::json> found;
    std::istringstream lines(ReadFile(app.data() / "analytics" / "events.jsonl"));
    for (std::string line; std::getline(lines, line);) {
      const auto event = nlohmann::json::parse(line);
      if (event.value("name", "") == name) found.push_back(event);
    }
    return found;
  }

  HeadlessApp app;
};

TEST_F(TypicalRunTest, AnEmptyStoreShowsTheHintAndNoTiles) {
  app.MustRun("frames 2\nscreenshot landing.png\n");
  EXPECT_EQ(CountInk(app.Output("landing.png")), 0);
  EXPECT_TRUE(Shown("frames 2\n", "emptyContentHint"));
  EXPECT_FALSE(Shown("frames 2\n", "itemContainer"));
  EXPECT_FALSE(Shown("", "SettingsPopup")) << "popups wait, hidden, from before the first frame";
}

TEST_F(TypicalRunTest, ANewDrawingClosedWithBackBecomesOneTileWithItsThumbnail) {
  app.MustRun(DrawingWithLineAt(700) + "screenshot landing.png\n");

  EXPECT_EQ(StoredCount(), 1);
  EXPECT_GT(CountInk(app.Output("landing.png")), 20) << "the tile's thumbnail shows the black line";
  EXPECT_FALSE(Shown("frames 2\n", "emptyContentHint"));
  EXPECT_TRUE(TileShown(0));
  EXPECT_FALSE(TileShown(1));
  const Picture board = OpenedBoard(0);
  EXPECT_EQ(board.At(250, 700), Black);
  EXPECT_EQ(board.At(250, 600), White);
  const auto newProject = Events("new_project");
  ASSERT_FALSE(newProject.empty());
  EXPECT_EQ(newProject.front()["properties"]["count"], "0") << "counted before the drawing exists";
}

TEST_F(TypicalRunTest, DeletingTheSecondOfThreeLeavesTheFirstAndTheThirdInOrder) {
  app.MustRun(DrawingWithLineAt(500) + DrawingWithLineAt(700) + DrawingWithLineAt(900) +
              "click itemContainer/#1/deleteButton\nframes 2\nclick okButton\nwait 0.5\n");

  EXPECT_EQ(StoredCount(), 2);
  EXPECT_FALSE(TileShown(2));
  const Picture first = OpenedBoard(0);
  EXPECT_EQ(first.At(250, 500), Black);
  EXPECT_EQ(first.At(250, 900), White);
  const Picture second = OpenedBoard(1);
  EXPECT_EQ(second.At(250, 900), Black) << "the third drawing moved to the second tile";
  EXPECT_EQ(second.At(250, 700), White);
  EXPECT_EQ(second.At(250, 500), White);
}

TEST_F(TypicalRunTest, CancellingTheDeletePromptChangesNothing) {
  app.MustRun(DrawingWithLineAt(500) + DrawingWithLineAt(700));
  const auto before = StoredProjects();
  app.MustRun("frames 2\nclick itemContainer/#0/deleteButton\nframes 2\nclick cancelButton\nwait 0.5\n");

  EXPECT_EQ(StoredProjects(), before);
  EXPECT_TRUE(TileShown(1));
  EXPECT_EQ(Events("delete_project_aborted").size(), 1u);
  EXPECT_TRUE(Events("delete_project").empty());
}

// A drawing made on the phone's larger screen, opened, drawn on and closed in the smaller window, is
// stored with every one of its pixels, the new line where the finger was on the board as shown.
TEST_F(TypicalRunTest, ADrawingFromALargerScreenKeepsItsSizeWhenDrawnOnHereAndClosed) {
  app.MustRun(DrawingWithLineAt(1400), {"--size", "1080x2400"});
  app.MustRun("click itemContainer/#0/openButton\nwait 0.5\n" + LineAt(600) + "click backButton\nwait 0.5\n");

  const Picture board = OpenedBoard(0);
  ASSERT_EQ(board.width(), 1080);
  ASSERT_EQ(board.height(), 2400);
  EXPECT_EQ(board.At(250, 1400), Black) << "the first line, where it was drawn";
  EXPECT_EQ(board.At(500, 1200), Black) << "the second, at twice the finger's position on the smaller screen";
  EXPECT_EQ(board.At(250, 600), White) << "not at the finger's own position";
}

TEST_F(TypicalRunTest, ARestartShowsTheSameTiles) {
  app.MustRun(DrawingWithLineAt(500) + DrawingWithLineAt(900) + "wait 6\nscreenshot before.png\n");
  const Picture before = app.Output("before.png");
  app.MustRun("wait 6\nscreenshot after.png\n");

  EXPECT_EQ(CountDifferences(app.Output("after.png"), before), 0);
  EXPECT_FALSE(TileShown(2));
  EXPECT_EQ(OpenedBoard(0).At(250, 500), Black);
  EXPECT_EQ(OpenedBoard(1).At(250, 900), Black);
}

// Runs that a bad line stops do not save, like a killed app, so the starts here all end well and the
// button is looked for on the screen.
TEST_F(TypicalRunTest, TheRateButtonShowsFromTheThirdStartAndGoesForGoodOncePressed) {
  const auto differences = [this](const std::string& name, const Picture& from) {
    return CountDifferences(app.Output(name), from);
  };
  app.MustRun("frames 2\nscreenshot landing.png\n");
  const Picture withoutButton = app.Output("landing.png");
  app.MustRun("frames 2\nscreenshot landing.png\n");
  EXPECT_EQ(differences("landing.png", withoutButton), 0) << "the second start has no rate button either";

  app.MustRun("frames 2\nscreenshot offered.png\nclick rateButton\nframes 1\nscreenshot pressed.png\n");
  EXPECT_GT(differences("offered.png", withoutButton), 0) << "the third start offers it";
  EXPECT_EQ(differences("pressed.png", withoutButton), 0) << "pressing hides it at once";
  EXPECT_NE(app.Log().find("market://details?id=com.orvane.tabula"), std::string::npos) << "the store link is logged";
  EXPECT_EQ(app.Preferences()["rate/rs"], 2);

  app.MustRun("frames 2\nscreenshot landing.png\n");
  EXPECT_EQ(differences("landing.png", withoutButton), 0) << "and it stays away in later starts";
  EXPECT_FALSE(Shown("frames 2\n", "rateButton"));
}

// The consent settings as shipped require privacy options, so the landing screen offers settings.
TEST(TypicalRunWithAdsTest, TheSettingsPopupOpensTheAdsPrivacyOptions) {
  HeadlessApp app(HeadlessApp::Ads::AsShipped);
  app.MustRun("wait 3\nclick settingsButton\nframes 2\nclick adsPrivacyButton\nwait 1\nclick consentAcceptButton\n"
              "wait 0.5\nclick SettingsPopup/panel/closeButton\nwait 0.5\nclick newProjectButton\nwait 0.5\n"
              "board board.png\n");
  EXPECT_EQ(app.Output("board.png").width(), HeadlessApp::Width) << "the form closed and the landing screen works";
}

// With the shipped ad settings, closing a drawing once the first seven seconds are over shows an
// interstitial over the landing screen; closing the ad leaves the landing screen with the new tile.
TEST(TypicalRunWithAdsTest, AnInterstitialFollowsTheClosedDrawingAndClosesBackToTheList) {
  HeadlessApp app(HeadlessApp::Ads::AsShipped);
  const std::string drawing = "click newProjectButton\nwait 8\n" + LineAt(700) + "click backButton\nwait 0.5\n";
  app.MustRun(drawing + "screenshot ad.png\nclick adCloseButton\nwait 0.5\nscreenshot landing.png\n");

  EXPECT_EQ(app.Preferences()["projects/count"], 1);
  EXPECT_NE(app.Log().find("mon_interstitial_showed"), std::string::npos) << app.Log();
  const Picture ad = app.Output("ad.png");
  const Picture landing = app.Output("landing.png");
  EXPECT_NE(ad.At(HeadlessApp::Width / 2, HeadlessApp::Height / 2),
            landing.At(HeadlessApp::Width / 2, HeadlessApp::Height / 2))
      << "the ad covers the screen";
  EXPECT_GT(CountInk(landing), 20) << "the tile shows once the ad is closed";
}

}  // namespace
}  // namespace Tabula::EndToEnd
