// The board screen's flows end to end: the real screen layout, popups and services in a headless
// application, driven by scripts through the headless driver.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

#include "platform/engine/core/game_object.h"
#include "platform/engine/preferences/preferences.h"
#include "platform/engine/system/date_time.h"
#include "platform/engine/texture/png_codec.h"
#include "platform/engine/ui/animator.h"
#include "platform/engine/ui/image.h"
#include "src/board/recovery/recovery_files.h"
#include "tests/board/delivery/slate_scene.h"
#include "tests/board/pixels.h"

namespace Tabula::Slate::Testing {
namespace {

using Engine::Color32;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;


// A horizontal pen line across the middle of the board, well above the panel.
const std::string Line = StrokeScript({{100, 700}, {200, 700}, {300, 700}, {300, 700}});

// Every test starts on a blank new drawing with the tool panel already open. Each has its own
// scene, so projects, recorded ads and events begin empty and can be compared as whole lists.
class SlateFlowsTest : public ::testing::Test {
 protected:
  // A derived fixture has to hand its options through here, because the scene is built and the
  // drawing opened before the derived constructor's body runs.
  explicit SlateFlowsTest(SceneOptions options = {}) : scene(options) {
    scene.OpenNewDrawing();
    scene.Run("wait 0.5");  // the panel slides in
  }

  // Reads the animator's flag and not the panel's place on the screen, so it tells which way the
  // panel was last sent.
  bool PanelOpen() { return scene.Find("toolPanel").GetComponent<Engine::UI::Animator>()->GetBool("opened"); }
  // A file that cannot be opened yields an empty vector and no error, so a missing file shows up
  // only where the bytes are used.
  std::vector<std::uint8_t> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  SlateScene scene;
};

TEST_F(SlateFlowsTest, ADrawingClosedWithTheBackButtonIsStoredAsANewProject) {
  // The capture has to come before the click, while the drawing is still open. The back button
  // closes at once, without the question that the back key brings up.
  scene.Run(Line + "board drawn.png\nclick backButton\n");

  ASSERT_EQ(scene.projects->Count(), 1);
  const auto stored = scene.projects->Get(0)->GetBoardTexture();
  EXPECT_EQ(stored->width(), 540);
  EXPECT_EQ(stored->height(), 1200);
  // Board and screen are both 540 by 1200 here, so the script's coordinates are board pixels too:
  // (200, 700) lies on the line and (200, 600) is 100 pixels clear of it.
  EXPECT_EQ(Color32(stored->GetPixel(200, 700)), Black);
  EXPECT_EQ(Color32(stored->GetPixel(200, 600)), White);
  const auto drawn = Engine::PngCodec::Decode(ReadFile(scene.outDir() / "drawn.png"));
  EXPECT_EQ(drawn.width, 540) << "the driver's board capture is the surface";
  EXPECT_EQ(scene.landing->shows, 1);
  EXPECT_FALSE(scene.Active("SlateView"));
  EXPECT_EQ(scene.ads->Placements(), std::vector<std::string>{"close_project"});
  EXPECT_THAT(scene.Events(), Contains("project_saved"));
}

TEST_F(SlateFlowsTest, TheBoardIsKeptAfterEachStrokeUntilItIsClosedOrTheRunEndsWithItOpen) {
  // Built over the scene's own data folder, so it names the same files that the running screen
  // writes.
  const Infrastructure::RecoveryFiles kept(scene.dataDir());
  const auto keptPixels = [&] { return Engine::PngCodec::Decode(ReadFile(kept.Board())).pixels; };
  // Both sides are compared as decoded pixels, so the test does not depend on the two PNG files
  // being encoded byte for byte alike.
  const auto boardPixels = [&] {
    const auto& widget = *scene.view->gameObject()->GetComponentInChildren<Delivery::DrawableWidget>(true);
    return Engine::PngCodec::Decode(widget.GetPNG()).pixels;
  };
  scene.Run(Line + "frames 1");
  ASSERT_TRUE(std::filesystem::exists(kept.Board())) << "written before the next frame";
  EXPECT_EQ(keptPixels(), boardPixels());

  // Closing in the normal way stores the project and then leaves no kept board behind. The
  // preference holds the number of the kept drawing that was stored, 1 for the first.
  scene.Run("click backButton\nframes 1");
  EXPECT_FALSE(std::filesystem::exists(kept.Board()));
  ASSERT_EQ(scene.projects->Count(), 1);
  EXPECT_EQ(Engine::Preferences::GetString("recovery/stored"), "1") << "the close stored the first kept board";

  // Reopening the stored project makes it the second drawing of this run. Its note must therefore
  // carry number 2 and point to project 0 by index and name, which ties the kept board to the
  // project it came from.
  scene.OpenProject(0);
  scene.Run("wait 0.5\n" + StrokeScript({{100, 500}, {300, 500}}) + "frames 1");
  EXPECT_EQ(keptPixels(), boardPixels());
  const auto note = ReadFile(kept.Note());
  EXPECT_EQ(Infrastructure::RecoveryFiles::ReadNote(std::string(note.begin(), note.end())),
            (Infrastructure::KeptNote{2, Services::StoredProjectRef{0, scene.projects->Get(0)->ProjectName()}, ""}))
      << "the next drawing's boards carry the next number";

  // The run ends with the drawing still open. It must go back into project 0, so the count stays
  // 1, the new stroke at y = 500 is in the stored texture, and the kept board is removed as after
  // a close.
  scene.backend().application().EndRun();
  EXPECT_EQ(Engine::Preferences::GetString("recovery/stored"), "2");
  EXPECT_TRUE(
      scene.log.Contains(Engine::LogLevel::Info, "SlatePresenter.Quit -> the open drawing was kept as project 0"));
  EXPECT_EQ(scene.projects->Count(), 1);
  EXPECT_EQ(Color32(scene.projects->Get(0)->GetBoardTexture()->GetPixel(200, 500)), Black);
  EXPECT_FALSE(std::filesystem::exists(kept.Board()));
  EXPECT_EQ(scene.ads->Placements(), std::vector<std::string>{"close_project"}) << "none for the end of the run";
}

TEST_F(SlateFlowsTest, UndoAndRedoButtonsComeAndGoWithTheHistory) {
  // Listed in the order undo button, undo text, redo button, redo text; each button and its text
  // must change together.
  const auto shown = [this] {
    return std::vector<bool>{scene.Active("undoButton"), scene.Active("undoText"), scene.Active("redoButton"),
                             scene.Active("redoText")};
  };
  EXPECT_THAT(shown(), ElementsAre(false, false, false, false));
  scene.Run(Line);
  EXPECT_THAT(shown(), ElementsAre(true, true, false, false));
  // One stroke gives two states, the blank board and the line. A single undo reaches the oldest,
  // so undo disappears as redo appears, and redo turns that round again.
  scene.Run("click undoButton");
  EXPECT_THAT(shown(), ElementsAre(false, false, true, true));
  EXPECT_EQ(scene.BoardPixel(200, 700), White);
  scene.Run("click redoButton");
  EXPECT_THAT(shown(), ElementsAre(true, true, false, false));
  EXPECT_EQ(scene.BoardPixel(200, 700), Black);
}

TEST_F(SlateFlowsTest, ClearingAsksFirstAndCancellingKeepsTheBoardAndItsHistory) {
  // The stroke comes first so that a cancelled clear has both a painted pixel and an undo step to
  // lose.
  scene.Run(Line + "click clearButton\nwait 0.5\n");
  EXPECT_EQ(scene.Message(), "Page will be cleared");
  EXPECT_TRUE(scene.Active("cancelButton"));
  EXPECT_GT(scene.CentreOf("okButton").x, scene.CentreOf("cancelButton").x);
  EXPECT_FALSE(PanelOpen()) << "the panel makes way for the question";

  // The half second lets the popup go and the panel return before either is checked.
  scene.Run("click cancelButton\nwait 0.5\n");
  EXPECT_EQ(scene.Message(), "");
  EXPECT_TRUE(PanelOpen());
  EXPECT_EQ(scene.BoardPixel(200, 700), Black);
  EXPECT_TRUE(scene.Active("undoButton"));
  EXPECT_THAT(scene.Events(), Not(Contains("clear_confirmed")));

  // After the OK there is no undo button, so a confirmed clear cannot be taken back; that is why
  // the question comes first. The ad is asked for once, although the clear button was pressed
  // twice.
  scene.Run("click clearButton\nwait 0.5\nclick okButton\nwait 0.5\n");
  EXPECT_EQ(scene.BoardPixel(200, 700), White);
  EXPECT_FALSE(scene.Active("undoButton"));
  EXPECT_TRUE(PanelOpen());
  EXPECT_EQ(scene.ads->Placements(), std::vector<std::string>{"new_page"});
  EXPECT_THAT(scene.Events(), Contains("clear_confirmed"));
}

// The back key's question gives way to a pending clear question, but takes the place of the colour
// picker and of the share message. Each part cancels its popup before the next, since a leftover
// one would change what the key does.
TEST_F(SlateFlowsTest, TheBackKeyAsksBeforeClosingAndWaitsForTheOtherQuestion) {
  scene.Run("key back\nframes 1\n");
  EXPECT_EQ(scene.Message(), "Close project?");
  scene.Run("click cancelButton\nwait 0.5\n");
  EXPECT_EQ(scene.projects->Count(), 0);
  EXPECT_TRUE(PanelOpen());

  scene.Run("click clearButton\nwait 0.5\nkey back\nframes 1\n");
  EXPECT_EQ(scene.Message(), "Page will be cleared") << "the back key waits for this answer";
  scene.Run("click cancelButton\nwait 0.5\n");

  scene.Run("click colorButton\nframes 1\nkey back\nframes 1\n");
  EXPECT_FALSE(scene.Active("ColorPickerPopupView")) << "the question takes the picker's place";
  EXPECT_EQ(scene.Message(), "Close project?");
  scene.Run("click cancelButton\nwait 0.5\n");

  scene.Run("click shareButton\nwait 0.5\n");
  EXPECT_EQ(scene.Message(), "Sharing...");
  scene.Run("key back\nframes 1\n");
  EXPECT_EQ(scene.Message(), "Close project?") << "in the place of the share message";
  // Nothing was drawn in this test, so the count of 1 also shows that a blank board is stored on
  // closing.
  scene.Run("click okButton\nframes 1\n");
  EXPECT_EQ(scene.projects->Count(), 1);
  EXPECT_EQ(scene.landing->shows, 1);
}

TEST_F(SlateFlowsTest, TheStrokeButtonCyclesThePensThicknessAndItsPicture) {
  auto& icon = *scene.Find("strokeIcon").GetComponent<Engine::UI::Image>();
  // Kept as a pointer: the checks below compare which texture object the icon shows, not its
  // pixels.
  const auto middle = icon.sprite();
  std::vector<std::shared_ptr<Engine::Texture2D>> pictures;
  for (int press = 0; press < 3; ++press) {
    scene.Run("click strokeButton");
    pictures.push_back(icon.sprite());
  }
  std::vector<std::string> steps;
  // Other calls are recorded in the same list, so they are filtered by event name. The step is
  // read by position, as the event's second property, and reordering the properties would break
  // this.
  for (const auto& call : scene.metrics->calls)
    if (call.arguments.front() == "stroke_selected")
      steps.push_back(std::get<std::string>(call.properties->at(1).second));
  // The pen starts at step 1, so three presses go 2, 0, 1 and the third brings back the first
  // picture.
  EXPECT_THAT(steps, ElementsAre("2", "0", "1"));
  EXPECT_EQ(pictures[2], middle);
  EXPECT_NE(pictures[0], middle);
  EXPECT_NE(pictures[1], pictures[0]);

  // At step 2 the pen is a disc of radius 6.
  scene.Run("click strokeButton\ntap 200 700\n");
  // The edge itself is not painted: x = 205 is 5 from the centre and black, x = 206 is exactly 6
  // away and stays white.
  EXPECT_EQ(scene.BoardPixel(205, 700), Black);
  EXPECT_EQ(scene.BoardPixel(206, 700), White);
}

TEST_F(SlateFlowsTest, APresetColourReachesThePenAndItsIcon) {
  scene.Run("click colorButton\nframes 1\n");
  ASSERT_TRUE(scene.Active("ColorPickerPopupView"));
  scene.Run("click presetWidgets/#0\nframes 1\n" + Line);
  EXPECT_FALSE(scene.Active("ColorPickerPopupView"));
  const Color32 red(Engine::Color(0.898f, 0.224f, 0.208f, 1.0f));
  EXPECT_EQ(scene.BoardPixel(200, 700), red);
  const Engine::Color penIcon = scene.Find("penIcon").GetComponent<Engine::UI::Image>()->color();
  // The icon shows the pen's colour at 0.8 of its strength, here about 0.718 for red, while alpha
  // is left at 1.
  EXPECT_FLOAT_EQ(penIcon.r, 0.898f * 0.8f);
  EXPECT_FLOAT_EQ(penIcon.a, 1.0f);
  EXPECT_EQ(scene.LastParameter("color_selected", "brush"), "Pen");
}

TEST_F(SlateFlowsTest, AWheelColourReachesTheChalkOnlyAndTheIndicatorRemembersWhereItWasChosen) {
  scene.Run("click chalkToolButton\nwait 0.5\nclick colorButton\nframes 1\n");
  const Engine::Vector2 centre = scene.CentreOf("colorWheel");
  // Right of the centre lies red, towards the rim; up and right of it yellow.
  const Engine::Vector2 spot{centre.x + 60.0f, centre.y + 100.0f};
  scene.Run(StrokeScript({{centre.x + 40.0f, centre.y + 40.0f}, {centre.x + 50.0f, centre.y + 70.0f}, spot}));
  EXPECT_FALSE(scene.Active("ColorPickerPopupView")) << "lifting on the wheel chooses";
  const Engine::Color chalk = scene.Find("chalkIcon").GetComponent<Engine::UI::Image>()->color();
  EXPECT_GT(chalk.r, chalk.b * 2.0f) << "a warm colour from the upper right";
  EXPECT_GT(chalk.g, chalk.b * 2.0f);
  EXPECT_EQ(scene.Find("penIcon").GetComponent<Engine::UI::Image>()->color(), Engine::Color(0.0f, 0.0f, 0.0f, 1.0f));

  scene.Run(StrokeScript({{100, 700}, {200, 700}, {300, 700}, {300, 700}}));
  const Color32 painted = scene.BoardPixel(200, 700);
  // Dividing by the icon's factor of 0.8 gives back the brush colour, which must match the painted
  // pixel after conversion to bytes.
  EXPECT_EQ(painted, Color32(Engine::Color(chalk.r / 0.8f, chalk.g / 0.8f, chalk.b / 0.8f, 1.0f)));

  // The two tools share the indicator's position but not its colour: it stands at the chalk's
  // spot, tinted with the pen's black. Closing the picker without a choice must leave that black
  // alone.
  scene.Run("click penToolButton\nwait 0.5\nclick colorButton\nframes 1\n");
  ASSERT_TRUE(scene.Active("wheelIndicator")) << "back where the chalk's colour was chosen";
  const Engine::Vector2 indicator = scene.CentreOf("wheelIndicator");
  EXPECT_NEAR(indicator.x, spot.x, 1.0f);
  EXPECT_NEAR(indicator.y, spot.y, 1.0f);
  EXPECT_EQ(scene.Find("wheelIndicator").GetComponent<Engine::UI::Image>()->color(),
            Engine::Color(0.0f, 0.0f, 0.0f, 1.0f))
      << "tinted with the pen's colour";
  scene.Run("click closeButton\nframes 1\n");
  EXPECT_FALSE(scene.Active("ColorPickerPopupView"));
  EXPECT_EQ(scene.Find("penIcon").GetComponent<Engine::UI::Image>()->color(), Engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
}

TEST_F(SlateFlowsTest, SavingPutsTheBoardIntoTheGalleryUnderTheLocalTime) {
  // The clock may pass to the next second during the save, so the file name may match the time
  // taken before or after it.
  const std::string before = Engine::DateTime::Now().ToString("yyyy-MM-dd HH:mm:ss");
  scene.Run(Line + "click saveButton\nwait 0.2\n");
  const std::string after = Engine::DateTime::Now().ToString("yyyy-MM-dd HH:mm:ss");

  std::smatch match;
  const std::string message = scene.Message();
  // The first group is the whole path, used to read the file back; the second is the name without
  // its extension, which is the time stamp.
  ASSERT_TRUE(std::regex_match(message, match, std::regex("Image saved: (.*/Slate/(.*)\\.png)"))) << message;
  EXPECT_TRUE(match[2] == before || match[2] == after) << match[2];
  const auto saved = Engine::PngCodec::Decode(ReadFile(match[1].str()));
  EXPECT_EQ(saved.width, 540);
  EXPECT_EQ(saved.height, 1200);
  EXPECT_FALSE(PanelOpen());
  EXPECT_FALSE(scene.Active("cancelButton"));
  // 270 is half the screen's width of 540; with a cancel button beside it the OK would stand
  // further right.
  EXPECT_FLOAT_EQ(scene.CentreOf("okButton").x, 270.0f) << "alone, in the middle";
  scene.Run("click okButton\nwait 0.5\n");
  EXPECT_TRUE(PanelOpen());
  EXPECT_THAT(scene.Events(), Contains("save_selected"));
}

TEST_F(SlateFlowsTest, SharingHandsOverTheBoardAndAsksForTheShareInterstitialOnOk) {
  scene.Run(Line + "click shareButton\nframes 1\n");
  EXPECT_EQ(scene.Message(), "Sharing...");
  const auto shared = Engine::PngCodec::Decode(ReadFile(scene.dataDir() / "share" / "Image.png"));
  EXPECT_EQ(shared.width, 540);
  // The board is written out as soon as sharing starts, but the ad waits until the message is
  // answered.
  EXPECT_TRUE(scene.ads->interstitials.empty()) << "not before the OK";
  scene.Run("click okButton\nwait 0.5\n");
  EXPECT_EQ(scene.ads->Placements(), std::vector<std::string>{"share"});
  EXPECT_TRUE(PanelOpen());
  EXPECT_THAT(scene.Events(), Contains("share_selected"));
}

class FailingGalleryTest : public SlateFlowsTest {
 protected:
  // The setting makes each save to the gallery fail, so the flow runs through the same button and
  // popup as a good save and differs only in its outcome.
  FailingGalleryTest() : SlateFlowsTest({.gallerySettings = R"({"failSaves": true})"}) {}
};

TEST_F(FailingGalleryTest, AFailedSaveSaysSoAndChangesNothingElse) {
  scene.Run(Line + "click saveButton\nwait 0.2\n");
  EXPECT_EQ(scene.Message(), "Failed to save");
  // A failed save must not leave even an empty pictures folder behind.
  EXPECT_FALSE(std::filesystem::exists(scene.dataDir() / "pictures"));
  scene.Run("click okButton\nwait 0.5\n");
  EXPECT_TRUE(PanelOpen());
  EXPECT_EQ(scene.BoardPixel(200, 700), Black);
}

}  // namespace
}  // namespace Tabula::Slate::Testing
