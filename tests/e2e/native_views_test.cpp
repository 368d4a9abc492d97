// What a phone's native views (full-screen ads, consent forms) and the controls above the board take
// from the engine: touches and back presses on them never reach the screen below.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/headless_app.h"

namespace Tabula::EndToEnd {
namespace {

// Ends a script: succeeds only while the board offers an undo step.
constexpr const char* ClickUndo = "click undoButton\n";

// Exit code 2 alone would also fit an earlier click that failed, so the path in the message has to
// match. A refusal at undoButton thus shows that the script got that far.
bool RefusedAt(const ProcessResult& result, const std::string& path) {
  return result.exitCode == 2 && result.err.find("no active object at the path \"" + path + "\"") != std::string::npos;
}

// The rows of a board under the tool panel of the 540 x 1200 screen (430 units of 1080, halved).
int InkUnderThePanel(const Picture& board) {
  int count = 0;
  for (int y = 0; y < 215; ++y)
    for (int x = 0; x < board.width(); ++x) {
      const Rgb pixel = board.At(x, y);
      // All three channels must be dark, so a strong colour such as (255, 0, 0) is not counted.
      // The result is a number of pixels, not of rows.
      count += pixel.r < 40 && pixel.g < 40 && pixel.b < 40 ? 1 : 0;
    }
  return count;
}

// An app-open ad over a new drawing, as after leaving the app and coming back; closed by `close`.
std::string AppOpenAdClosedBy(const std::string& close) {
  // The click on AppOpenAd does two jobs: it stops the script if no ad is up, and it is the touch
  // that must not reach the board. before.png is taken before the focus is lost, so it holds the
  // board as it was without the ad.
  return "click newProjectButton\nwait 3\nboard before.png\nfocus lost\nwait 1\nfocus gained\nwait 1\n"
         "click AppOpenAd\n" +
         close + "wait 0.5\nboard after.png\n";
}

TEST(NativeViewsTest, AnAdClosedOverTheBoardLeavesTheBoardAsItWas) {
  for (const std::string close : {"click adCloseButton\n", "key back\n"}) {
    SCOPED_TRACE(close);
    HeadlessApp app(HeadlessApp::Ads::AsShipped);
    // Run and not MustRun, because the outcome wanted here is a script that stops at its last line
    // with exit code 2.
    const auto result = app.Run(AppOpenAdClosedBy(close) + ClickUndo);
    EXPECT_TRUE(RefusedAt(result, "undoButton")) << "no stroke, so no undo step: " << result.err;
    const std::string log = app.Log();
    EXPECT_EQ(Occurrences(log, "mon_appopenad_showed"), 1) << log;
    EXPECT_EQ(log.find("OpenPopup"), std::string::npos) << "the back key went to the ad, not to the board";
    EXPECT_EQ(CountDifferences(app.Output("before.png"), app.Output("after.png")), 0);
  }
}

TEST(NativeViewsTest, TheConsentFormOverTheBoardLeavesTheBoardAsItWas) {
  struct Case {
    std::string answer;
    std::string canRequestAds;
  };
  // The back key is expected to count as declining: both leave CanRequestAds at False.
  for (const auto& [answer, canRequestAds] :
       {Case{"click consentAcceptButton\n", "True"}, Case{"click consentDeclineButton\n", "False"},
        Case{"key back\n", "False"}}) {
    SCOPED_TRACE(answer);
    // The two delays come to 0.3 + 0.2 = 0.5 seconds. before.png, one frame in, is therefore taken
    // ahead of the form, and the wait of 1 second leaves time for it to appear.
    HeadlessApp app(
        HeadlessApp::SdkFiles{{"consent.json", R"({"geography": "EEA", "updateSeconds": 0.3, "formSeconds": 0.2})"}});
    const auto result = app.Run("click newProjectButton\nframes 1\nboard before.png\nwait 1\nclick ConsentForm\n" +
                                answer + "wait 0.5\nboard after.png\n" + ClickUndo);
    EXPECT_TRUE(RefusedAt(result, "undoButton")) << result.err;
    const std::string log = app.Log();
    EXPECT_NE(log.find("LoadAndShowConsentFormIfRequired, CanRequestAds? " + canRequestAds), std::string::npos) << log;
    EXPECT_EQ(log.find("OpenPopup"), std::string::npos);
    EXPECT_EQ(CountDifferences(app.Output("before.png"), app.Output("after.png")), 0);
  }
}

TEST(NativeViewsTest, AStrokeUnderWayWhenAnAdAppearsEndsThereWithOneUndoStep) {
  HeadlessApp app(HeadlessApp::Ads::AsShipped);
  // The pointer goes from (100, 700) to (300, 700), the ad appears with the pointer still down,
  // and the move up to (300, 400) and the release happen over the ad. The pixel (200, 700) lies on
  // the first leg and (300, 500) on the second.
  const std::string script =
      "click newProjectButton\nwait 3\ndown 100 700\nframes 1\nmove 300 700\nframes 2\nfocus lost\nwait 1\n"
      "focus gained\nwait 1\nmove 300 400\nframes 2\nup\nframes 1\nboard stroke.png\nclick adCloseButton\n"
      "wait 0.5\nclick undoButton\nwait 0.5\nboard undone.png\n";
  // The undo inside the script has to work and the one added here has to be refused. With no step
  // at all the first would be refused in the same words, but undone.png, written after it, would
  // then be missing.
  const auto result = app.Run(script + ClickUndo);
  EXPECT_TRUE(RefusedAt(result, "undoButton")) << "one stroke, one step: " << result.err;
  const Picture stroke = app.Output("stroke.png");
  EXPECT_EQ(stroke.At(200, 700), (Rgb{0, 0, 0})) << "the stroke up to the ad";
  EXPECT_EQ(stroke.At(300, 500), (Rgb{255, 255, 255})) << "nothing of the move made over the ad";
  EXPECT_EQ(CountInk(app.Output("undone.png")), 0);
}

TEST(NativeViewsTest, AFastSlideFromTheBoardOntoThePanelPaintsNothingUnderThePanel) {
  HeadlessApp app;
  // The last move jumps from row 350 to row 40 and crosses the panel's edge at 215 within one
  // step. A line drawn straight between the two points would leave ink in rows 40 to 214.
  app.MustRun(
      "click newProjectButton\nwait 0.5\ndown 100 500\nframes 1\nmove 100 350\nframes 1\nmove 100 40\n"
      "frames 1\nup\nframes 1\nboard slide.png\n");
  const Picture board = app.Output("slide.png");
  EXPECT_EQ(board.At(100, 500), (Rgb{0, 0, 0})) << "the stroke began on bare board";
  EXPECT_EQ(InkUnderThePanel(board), 0);
}

TEST(NativeViewsTest, AnInterstitialThatFailsToShowLetsTheNextOneLoadAndShow) {
  HeadlessApp app(
      HeadlessApp::SdkFiles{{"ads.json", R"({"banner": {"fill": false}, "appOpen": {"fill": false},)"
                                         R"( "interstitial": {"loadSeconds": 1.5, "failFirstShows": 1}})"}});
  // The 8 seconds outlast both the first seven and the 1.5 an interstitial takes to load, so one
  // is due whenever the board closes.
  const std::string closeAfterTheFirstSevenSeconds =
      "click newProjectButton\nwait 8\n" + LineAt(700) + "click backButton\nwait 0.5\n";
  // Nothing closes an ad between the two drawings, since the first show fails; the second succeeds
  // and needs its close button pressed.
  app.MustRun(closeAfterTheFirstSevenSeconds + closeAfterTheFirstSevenSeconds + "click adCloseButton\nwait 0.5\n");
  const std::string log = app.Log();
  EXPECT_EQ(Occurrences(log, "mon_interstitial_show_failed"), 1) << log;
  EXPECT_EQ(Occurrences(log, "mon_interstitial_showed"), 1) << log;
  EXPECT_EQ(app.Preferences()["projects/count"], 2);
}

TEST(NativeViewsTest, TheBackKeyClosesTheSettingsPopupOnTheLandingScreen) {
  HeadlessApp app(HeadlessApp::Ads::AsShipped);
  const std::string open = "wait 3\nclick settingsButton\nframes 2\n";
  // The same steps without the back key: the popup is still there after the same wait, so its
  // absence in the next run is the key's doing.
  EXPECT_EQ(app.Run(open + "wait 1\nclick SettingsPopup\n").exitCode, 0) << "open until closed";
  const auto result = app.Run(open + "key back\nwait 1\nclick SettingsPopup\n");
  EXPECT_TRUE(RefusedAt(result, "SettingsPopup")) << result.err;
  // A refused click stops its run, so the look at the landing screen needs a start of its own.
  EXPECT_EQ(app.Run(open + "key back\nwait 1\nclick newProjectButton\nwait 0.5\nboard board.png\n").exitCode, 0)
      << "the landing screen stays";
}

TEST(NativeViewsTest, TheFrameRateOverlaysResetButtonPaintsNothingOnTheBoard) {
  HeadlessApp app;
  const auto result =
      app.Run("click newProjectButton\nwait 0.5\nclick DebugWidget/resetButton\nframes 2\nboard board.png\n" +
                  std::string(ClickUndo),
              {"--debug-overlay"});
  EXPECT_TRUE(RefusedAt(result, "undoButton")) << result.err;
  // A new board has no ink, so a count above 0 would come from the touch on the button passing
  // through.
  EXPECT_EQ(CountInk(app.Output("board.png")), 0);
}

}  // namespace
}  // namespace Tabula::EndToEnd
