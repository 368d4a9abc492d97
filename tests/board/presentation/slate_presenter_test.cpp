#include "src/board/presentation/slate_presenter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <utility>
#include <variant>

#include "platform/engine/core/application.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/preferences/preferences.h"
#include "platform/engine/preferences/preferences_store.h"
#include "platform/engine/system/exceptions.h"
#include "platform/engine/system/log.h"
#include "src/landing/projects/prefs_project_repository.h"
#include "src/utils/maybe/maybe_convertions.h"
#include "tests/board/presentation/landing_stand_in.h"
#include "tests/board/presentation/recording_ad_shower.h"
#include "tests/board/recovery/recording_board_recovery.h"
#include "tests/landing/presentation/screens_stand_in.h"
#include "tests/support/store_failures.h"
#include "tests/support/scratch_dir.h"
#include "tests/services/metrics/recording_metrics_service.h"
#include "tests/support/frame_stepper.h"

namespace Tabula::Slate::Presentation {
namespace {

using Core::BrushType;
using Core::Snapshot;
using Engine::Color32;
using Orvane::Base::Metrics::Public::MetricProperties;
using Orvane::Base::Metrics::Testing::MetricCall;
using Orvane::Base::Metrics::Testing::RecordingMetricsService;
using Orvane::Base::Navigation::Navigator;
using ::testing::ElementsAre;

// Board and Pixels share this size, so a texture and a snapshot both hold 8 * 4 = 32 pixels and a
// coordinate such as (3, 2) lies inside.
constexpr int Width = 8;
constexpr int Height = 4;

// A board of one colour, and its pixels.
std::shared_ptr<Engine::Texture2D> Board(Color32 color) {
  // RGB24 has no alpha channel; nothing is lost by that, as the colours passed in here have alpha
  // 255.
  auto board = std::make_shared<Engine::Texture2D>(Width, Height, Engine::TextureFormat::RGB24, false);
  board->SetPixels32(std::vector<Color32>(Width * Height, color));
  board->Apply();
  return board;
}

// The red channel works as a serial number: front().r tells which snapshot a test is looking at.
// The pixels are shared and const, so two snapshots can also be compared by pointer to see whether
// one was copied.
Snapshot Pixels(std::uint8_t red) {
  return std::make_shared<const std::vector<Color32>>(Width * Height, Color32(red, 0, 0, 255));
}

// The view side of the contract: its events to raise, and what the presenter told it.
class FakeSlateView final : public ISlateView {
 public:
  void Init() override {}
  void Hide() override {}
  // The accessors return references to the members below, so the presenter subscribes to the same
  // event object that a test raises.
  Engine::Event<ProjectMaybe, Snapshot>& OnProjectOpened() override { return projectOpened; }
  Engine::Event<bool>& OnPanelToggled() override { return panelToggled; }
  Engine::Event<BrushType>& OnBrushSelected() override { return brushSelected; }
  Engine::Event<BrushType, Engine::Color>& OnColorSelected() override { return colorSelected; }
  Engine::Event<BrushType, int>& OnStokeSelected() override { return strokeSelected; }
  Engine::Event<Snapshot>& OnHistorySnapshot() override { return historySnapshot; }
  Engine::Event<>& OnUndo() override { return undo; }
  Engine::Event<>& OnRedo() override { return redo; }
  Engine::Event<>& OnClearSelected() override { return clearSelected; }
  Engine::Event<Snapshot>& OnClearConfirmed() override { return clearConfirmed; }
  Engine::Event<>& OnSaveSelected() override { return saveSelected; }
  Engine::Event<>& OnShareSelected() override { return shareSelected; }
  Engine::Event<std::shared_ptr<Engine::Texture2D>>& OnCloseProject() override { return closeProject; }
  Engine::Event<>& OnExitApp() override { return exitApp; }
  Engine::Event<std::shared_ptr<Engine::Texture2D>>& OnAppQuit() override { return appQuit; }
  void ShowWith(ProjectMaybe) override {}
  // Keeps each call and not just the latest state, so a test can also tell that the presenter made
  // no call at all.
  void UpdateHistoryButtons(bool undoEnabled, bool redoEnabled) override {
    buttons.emplace_back(undoEnabled, redoEnabled);
  }
  void SetSnapshot(Snapshot snapshot) override { shown.push_back(std::move(snapshot)); }

  Engine::Event<ProjectMaybe, Snapshot> projectOpened;
  Engine::Event<bool> panelToggled;
  Engine::Event<BrushType> brushSelected;
  Engine::Event<BrushType, Engine::Color> colorSelected;
  Engine::Event<BrushType, int> strokeSelected;
  Engine::Event<Snapshot> historySnapshot;
  Engine::Event<> undo;
  Engine::Event<> redo;
  Engine::Event<> clearSelected;
  Engine::Event<Snapshot> clearConfirmed;
  Engine::Event<> saveSelected;
  Engine::Event<> shareSelected;
  Engine::Event<std::shared_ptr<Engine::Texture2D>> closeProject;
  Engine::Event<> exitApp;
  Engine::Event<std::shared_ptr<Engine::Texture2D>> appQuit;

  // Pairs of undo enabled and redo enabled, in order of arrival.
  std::vector<std::pair<bool, bool>> buttons;
  std::vector<Snapshot> shown;
};

// GoogleTest builds a new fixture for each test, so nothing recorded carries over from one test to
// another. The table-driven tests run their cases on one fixture, though, and have to reset
// whatever they check between cases.
class SlatePresenterTest : public ::testing::Test {
 protected:
  // With wallTime false the leaving after a close runs to its end inside Raise; with true it takes
  // a step a frame.
  explicit SlatePresenterTest(bool wallTime = false) : frames(1.0f / 60.0f, wallTime) {
    // Preferences is used through static functions, so the store is opened before a service can
    // read from it and stays open until the destructor closes it.
    Engine::Preferences::Open(dir.Path());
    auto& views = frames.application().scene().CreateRoot("views");
    landing = views.AddChild("LandingView").AddComponent<Testing::LandingStandIn>();
    popup = views.AddChild("InfoPopupView").AddComponent<Landing::Testing::InfoPopupStandIn>();
    navigator = std::make_shared<Navigator>(views);
    navigator->InitializeViews();
    // The service and its repository are the real ones, so the tests go through the actual records
    // and see how a failing write comes back up.
    projects = std::make_shared<Landing::Services::ProjectService>(
        std::make_shared<Landing::Infrastructure::PrefsProjectRepository>());
    presenter = std::make_unique<SlatePresenter>(view, navigator, projects,
                                                 std::make_shared<Metrics::TabulaMetrics>(metrics), ads, recovery);
  }
  ~SlatePresenterTest() override {
    // The presenter goes first, while the view it subscribed to and the open store still exist.
    // The store is closed next, before the members, and with them the scratch directory, are
    // destroyed. Tests that have reset the presenter themselves do no harm, as a second reset does
    // nothing.
    presenter.reset();
    Engine::Preferences::Close();
  }

  // An empty ProjectMaybe means a drawing with no stored project yet; Pixels(0) becomes the first
  // entry of its history.
  void OpenNewDrawing() { view.projectOpened.Raise(ProjectMaybe(), Pixels(0)); }
  // Numbering starts again at 1 with each call: Strokes(3) raises red 1, 2 and 3, and a later
  // Strokes(1) raises red 1 again. Red 0 is left to the opened or cleared board.
  void Strokes(int count) {
    for (int stroke = 1; stroke <= count; ++stroke)
      view.historySnapshot.Raise(Pixels(static_cast<std::uint8_t>(stroke)));
  }
  // Needs at least one UpdateHistoryButtons call before it, which opening a drawing brings about;
  // back() on an empty vector is undefined.
  std::pair<bool, bool> Buttons() const { return view.buttons.back(); }
  // Has the same condition: some metric must have been reported since the list was last cleared.
  MetricCall LastMetric() const { return metrics->calls.back(); }

  // Declared first and therefore destroyed last, after the members that may still use its files.
  ScratchDir dir;
  Engine::LogCapture log;
  Orvane::Testing::FrameStepper frames;
  std::shared_ptr<Testing::LandingStandIn> landing;
  std::shared_ptr<Landing::Testing::InfoPopupStandIn> popup;
  std::shared_ptr<Navigator> navigator;
  std::shared_ptr<Landing::Services::ProjectService> projects;
  std::shared_ptr<RecordingMetricsService> metrics = std::make_shared<RecordingMetricsService>();
  std::shared_ptr<Testing::RecordingAdShower> ads = std::make_shared<Testing::RecordingAdShower>();
  std::shared_ptr<Testing::RecordingBoardRecovery> recovery = std::make_shared<Testing::RecordingBoardRecovery>();
  FakeSlateView view;
  // Held by pointer so that a test can end the presenter early while the view and the services
  // live on.
  std::unique_ptr<SlatePresenter> presenter;
};

// No stroke is raised here: a new drawing is stored even when it was left untouched.
TEST_F(SlatePresenterTest, ANewDrawingClosedAtOnceBecomesAStoredProjectWithAFiveDigitName) {
  OpenNewDrawing();
  // The history has one entry, the opened board, so there is nothing to go back or forward to.
  EXPECT_EQ(Buttons(), std::make_pair(false, false));
  view.closeProject.Raise(Board(Color32(255, 255, 255, 255)));

  ASSERT_EQ(projects->Count(), 1);
  const auto stored = projects->Get(0);
  // regex_match has to cover the whole name, so a longer name containing five such digits would
  // fail.
  EXPECT_TRUE(std::regex_match(stored->ProjectName(), std::regex("[0-9a-f]{5}"))) << stored->ProjectName();
  EXPECT_EQ(stored->GetBoardTexture()->GetPixel(3, 2), Engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
  ASSERT_EQ(metrics->calls.back().arguments, std::vector<std::string>{"project_saved"});
  const auto& [key, value] = metrics->calls.back().properties->front();
  EXPECT_EQ(key, "ms_to_create_and_save");
  // The time taken differs from run to run, so the test checks the key and the type but not the
  // number.
  EXPECT_TRUE(std::holds_alternative<int>(value));
  EXPECT_EQ(ads->Placements(), std::vector<std::string>{"close_project"});
  EXPECT_EQ(landing->shows, 1);
}

TEST_F(SlatePresenterTest, ClosingAStoredProjectRewritesItsRecordAndStoresNothingNew) {
  // With another project in front, the opened one has index 1. An update that went to record 0 by
  // mistake would leave project 1 white and fail the pixel check.
  projects->Add("first", Board(Color32(0, 0, 255, 255)));
  auto opened = projects->Add("abcde", Board(Color32(255, 255, 255, 255)));
  view.projectOpened.Raise(Orvane::Utils::MaybeConvertions::ToMaybe(projects->Get(1)), Pixels(0));
  // Drops what was reported up to here, so the check for no metrics covers the two closes alone.
  metrics->calls.clear();

  view.closeProject.Raise(Board(Color32(0, 255, 0, 255)));
  // Closing again without reopening is a complete close too: the record takes the red board, and
  // the ad request and the landing view come a second time.
  view.closeProject.Raise(Board(Color32(255, 0, 0, 255)));

  ASSERT_EQ(projects->Count(), 2);
  const auto stored = projects->Get(1);
  EXPECT_EQ(stored->ProjectName(), "abcde");
  EXPECT_EQ(stored->GetBoardTexture()->GetPixel(0, 0), Engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
  EXPECT_NE(stored->ThumbnailStr(), opened->ThumbnailStr()) << "a new thumbnail";
  EXPECT_TRUE(metrics->calls.empty()) << "no project_saved for an update";
  EXPECT_EQ(ads->Placements(), (std::vector<std::string>{"close_project", "close_project"}));
  EXPECT_EQ(landing->shows, 2);
}

// The presenter has to take over the project its first close created. If it still held the empty
// one, the second close would add another project and Count would be 2.
TEST_F(SlatePresenterTest, ASecondCloseOfANewDrawingUpdatesTheProjectTheFirstOneMade) {
  OpenNewDrawing();
  view.closeProject.Raise(Board(Color32(255, 255, 255, 255)));
  view.closeProject.Raise(Board(Color32(0, 0, 0, 255)));
  ASSERT_EQ(projects->Count(), 1);
  EXPECT_EQ(projects->Get(0)->GetBoardTexture()->GetPixel(0, 0), Engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
}

// The store refuses the first close: the board stays, the popup says why, and the next close
// stores the drawing once.
TEST_F(SlatePresenterTest, ADrawingTheStoreRefusesKeepsTheBoardOpenAndTheNextCloseStoresItOnce) {
  struct Case {
    const char* what;
    bool stored;
    // Returns a guard that keeps the failure going for as long as it is held. The two guards have
    // different types, and shared_ptr<void> holds either one and still runs the right destructor.
    std::function<std::shared_ptr<void>(const std::filesystem::path&)> fail;
    const char* message;
  };
  const Case cases[] = {
      {"a new drawing, no room to write", false,
       [](const std::filesystem::path&) { return std::make_shared<Orvane::Testing::NoRoomToWrite>(); },
       "Could not store the drawing: the disk could not be written. OK leaves it in recovery/board.png for the next "
       "start."},
      {"a stored project, the store locked", true,
       [](const std::filesystem::path& dir) {
         return std::make_shared<Orvane::Testing::HeldWriteLock>(dir / Engine::Preferences::FileName);
       },
       "Could not store the drawing: another program is using the store. OK leaves it in recovery/board.png for the "
       "next start."},
  };
  // The cases share one store and one set of recorders, so each case deletes the projects left by
  // the one before it and resets the lists it checks.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    while (projects->Count() > 0) projects->Delete(*projects->Get(0));
    if (c.stored) {
      projects->Add("abcde", Board(Color32(255, 255, 255, 255)));
      view.projectOpened.Raise(Orvane::Utils::MaybeConvertions::ToMaybe(projects->Get(0)), Pixels(0));
    } else {
      OpenNewDrawing();
    }
    landing->shows = 0;
    ads->interstitials.clear();
    metrics->calls.clear();
    // A copy of the entire store from before the failure, to compare with afterwards.
    const auto stored = Engine::Preferences::Entries();
    {
      // The failure ends with this block; the second close below needs a store that can be written
      // again.
      const auto failing = c.fail(dir.Path());
      view.closeProject.Raise(Board(Color32(0, 0, 255, 255)));
    }
    EXPECT_EQ(popup->text, c.message);
    EXPECT_TRUE(popup->showCancel);
    // The test plays the user by calling the callback the presenter handed to the popup.
    popup->onCancel();
    EXPECT_EQ(landing->shows, 0) << "Cancel stays on the board";
    EXPECT_TRUE(ads->interstitials.empty());
    EXPECT_TRUE(metrics->calls.empty());
    // The refused write must leave nothing behind in memory either. A leftover project would turn
    // the next close of the new drawing into a second one, and Count would be 2.
    EXPECT_EQ(Engine::Preferences::Entries(), stored);

    view.closeProject.Raise(Board(Color32(0, 0, 255, 255)));
    ASSERT_EQ(projects->Count(), 1) << "exactly one drawing";
    EXPECT_EQ(projects->Get(0)->GetBoardTexture()->GetPixel(0, 0), Engine::Color(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_EQ(landing->shows, 1);
    // A single request for two closes: the refused one did not ask for an ad.
    EXPECT_EQ(ads->Placements(), std::vector<std::string>{"close_project"});
  }
}

// A stored board that does not decode opens blank with a word about it; only drawing or clearing
// lets the close write over the record.
TEST_F(SlatePresenterTest, AnUnreadableBoardIsKeptAsStoredUnlessTheUserChangesIt) {
  struct Case {
    const char* what;
    // What the user does between opening the board and closing it.
    std::function<void(FakeSlateView&)> act;
    bool rewritten;
  };
  const Case cases[] = {
      {"left as opened", [](FakeSlateView&) {}, false},
      {"drawn on", [](FakeSlateView& v) { v.historySnapshot.Raise(Pixels(9)); }, true},
      {"cleared", [](FakeSlateView& v) { v.clearConfirmed.Raise(Pixels(0)); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine::Preferences::DeleteAll();
    Engine::Preferences::SetInt("projects/count", 1);
    // The record is written by hand, since projects->Add takes a texture and could not produce a
    // board that fails to decode. Its projectIndex of 0 matches the number in its key.
    const std::string record =
        R"({"projectIndex":0,"projectName":"brkn0","boardStr":"bm90IGEgcG5n","thumbnailStr":null})";
    Engine::Preferences::SetString("projects/project_0", record);
    // Brings the record into the file as well, which is read separately at the end of the case.
    Engine::Preferences::Save();
    landing->shows = 0;
    popup->text.clear();

    auto project = projects->Get(0);
    project->GetBoardTexture();  // as the view does before it raises the event
    view.projectOpened.Raise(Orvane::Utils::MaybeConvertions::ToMaybe(project), Pixels(255));
    EXPECT_EQ(popup->text, SlatePresenter::UnreadableBoardText);
    c.act(view);
    // The close brings the same red board in each case, so whether the record changes depends on
    // the act before it alone.
    view.closeProject.Raise(Board(Color32(255, 0, 0, 255)));

    EXPECT_EQ(landing->shows, 1);
    // Left as opened, the record is equal and !rewritten is true; drawn on or cleared, the record
    // differs and !rewritten is false.
    EXPECT_EQ(Engine::Preferences::GetString("projects/project_0") == record, !c.rewritten);
    // A second store reads the file itself, so a change that was made in memory but not saved
    // would show here.
    EXPECT_EQ(Engine::PreferencesStore(dir / Engine::Preferences::FileName).GetString("projects/project_0") == record,
              !c.rewritten);
    EXPECT_EQ(projects->Count(), 1);
  }
}

// The opened board and seven strokes are eight snapshots, yet undo ends at stroke 1 and not at the
// opened board. The history thus keeps seven: the current one and six to go back to.
TEST_F(SlatePresenterTest, SevenStrokesAllowSixUndosBackToTheFirstStroke) {
  OpenNewDrawing();
  Strokes(7);
  EXPECT_EQ(Buttons(), std::make_pair(true, false));
  // Goes from stroke 7 through 6, 5, 4, 3 and 2 to stroke 1.
  for (int undo = 0; undo < 6; ++undo) view.undo.Raise();
  EXPECT_EQ(view.shown.back()->front().r, 1) << "the board after the first stroke";
  EXPECT_EQ(Buttons(), std::make_pair(false, true));
  // The exception comes out through Raise and the position in the history does not move: the redo
  // below goes from stroke 1 to stroke 2.
  EXPECT_THROW(view.undo.Raise(), Engine::ArgumentOutOfRangeException) << "the view shows no undo button now";

  view.redo.Raise();
  EXPECT_EQ(view.shown.back()->front().r, 2);
  EXPECT_EQ(Buttons(), std::make_pair(true, true));
  // Added after stroke 2, so strokes 3 to 7, which could have been redone, are gone.
  Strokes(1);
  EXPECT_EQ(Buttons(), std::make_pair(true, false)) << "a new stroke drops what could be redone";
}

TEST_F(SlatePresenterTest, UndoAndRedoAreReportedApartByTheirAction) {
  OpenNewDrawing();
  // Gives undo a step to go back, and the undo in turn gives redo its step forward. Both report
  // the same event name, so the action property alone tells them apart.
  Strokes(1);
  view.undo.Raise();
  EXPECT_EQ(LastMetric(), (MetricCall{"LogEvent", {"history_selected"}, MetricProperties{{"action", "Undo"}}}));
  view.redo.Raise();
  EXPECT_EQ(LastMetric(), (MetricCall{"LogEvent", {"history_selected"}, MetricProperties{{"action", "Redo"}}}));
}

TEST_F(SlatePresenterTest, AConfirmedClearStartsANewHistoryAndAsksForTheNewPageInterstitial) {
  OpenNewDrawing();
  Strokes(3);
  view.clearConfirmed.Raise(Pixels(0));
  EXPECT_EQ(Buttons(), std::make_pair(false, false));
  EXPECT_EQ(LastMetric(), (MetricCall{"LogEvent", {"clear_confirmed"}, std::nullopt}));
  EXPECT_EQ(ads->Placements(), std::vector<std::string>{"new_page"});
  // The cleared board is the first entry of the new history. One stroke and one undo lead back to
  // its red 0; the three strokes from before the clear cannot be reached any more.
  Strokes(1);
  view.undo.Raise();
  EXPECT_EQ(view.shown.back()->front().r, 0) << "undo stops at the cleared board";
}

TEST_F(SlatePresenterTest, ReopeningTheBoardForgetsTheEarlierDrawingsHistory) {
  OpenNewDrawing();
  Strokes(2);
  // Reopened without a close in between; if the two strokes were still in the history, undo would
  // be enabled.
  OpenNewDrawing();
  EXPECT_EQ(Buttons(), std::make_pair(false, false));
}

// No drawing is opened first, so these events have to be reported without a board as well.
TEST_F(SlatePresenterTest, TheUsersChoicesGoToTheirAnalyticsEvents) {
  struct Case {
    const char* what;
    std::function<void(FakeSlateView&)> raise;
    MetricCall expected;
  };
  // Property values are expected as text: a bool as "False", a brush by its name, the stroke index
  // 2 as "2".
  const Case cases[] = {
      {"panel",
       [](FakeSlateView& v) { v.panelToggled.Raise(false); },
       {"LogEvent", {"panel_toggle"}, MetricProperties{{"state", "False"}}}},
      {"brush",
       [](FakeSlateView& v) { v.brushSelected.Raise(BrushType::Chalk); },
       {"LogEvent", {"brush_selected"}, MetricProperties{{"brush", "Chalk"}}}},
      {"colour",
       [](FakeSlateView& v) {
         // The expected text leaves out the alpha and prints whole numbers without decimals, hence
         // "(0, 0.5, 1)".
         v.colorSelected.Raise(BrushType::Pen, {0.0f, 0.5f, 1.0f, 1.0f});
       },
       {"LogEvent", {"color_selected"}, MetricProperties{{"brush", "Pen"}, {"color", "(0, 0.5, 1)"}}}},
      {"stroke",
       [](FakeSlateView& v) { v.strokeSelected.Raise(BrushType::Pen, 2); },
       {"LogEvent", {"stroke_selected"}, MetricProperties{{"brush", "Pen"}, {"stroke", "2"}}}},
      {"clear", [](FakeSlateView& v) { v.clearSelected.Raise(); }, {"LogEvent", {"clear_selected"}, std::nullopt}},
      {"save", [](FakeSlateView& v) { v.saveSelected.Raise(); }, {"LogEvent", {"save_selected"}, std::nullopt}},
      {"share", [](FakeSlateView& v) { v.shareSelected.Raise(); }, {"LogEvent", {"share_selected"}, std::nullopt}},
  };
  for (const auto& [what, raise, expected] : cases) {
    SCOPED_TRACE(what);
    metrics->calls.clear();
    raise(view);
    // ElementsAre with one matcher demands exactly one call, so an event reported twice fails too.
    EXPECT_THAT(metrics->calls, ElementsAre(expected));
  }
  // Choosing to clear is among these cases; its ad request waits for the confirmation.
  EXPECT_TRUE(ads->interstitials.empty());
}

TEST_F(SlatePresenterTest, LeavingTheAppQuitsAtOnceWithoutAnInterstitialAndAfterItsCloseWithOne) {
  view.exitApp.Raise();
  EXPECT_EQ(LastMetric(), (MetricCall{"LogEvent", {"exit_app"}, std::nullopt}));
  EXPECT_EQ(ads->Placements(), std::vector<std::string>{"app_quit"});
  EXPECT_TRUE(Engine::Application::quitRequested());

  // quitRequested is static and already true from the first half; without a new application the
  // checks below could not tell the two exits apart.
  Orvane::Testing::FrameStepper fresh;  // a new application, not quitting
  ads->showInterstitial = true;
  view.exitApp.Raise();
  EXPECT_FALSE(Engine::Application::quitRequested()) << "the ad is showing";
  // The test closes the ad itself; the quit hangs on this callback.
  ads->interstitials.back().onClose();
  EXPECT_TRUE(Engine::Application::quitRequested());
}

TEST_F(SlatePresenterTest, EveryChangeOfTheBoardGoesToTheRecoveryWithItsProject) {
  projects->Add("first", Board(Color32(0, 0, 255, 255)));
  // The reference carries both index and name, and the owner recorded with each Keep must match it
  // in full. A new drawing has no owner, which is nullopt.
  const Services::BoardOwner stored = Services::StoredProjectRef{0, "first"};
  struct Case {
    const char* what;
    Services::BoardOwner owner;
  };
  for (const auto& [what, owner] : {Case{"a new drawing", std::nullopt}, Case{"a stored project", stored}}) {
    SCOPED_TRACE(what);
    view.projectOpened.Raise(owner ? Orvane::Utils::MaybeConvertions::ToMaybe(projects->Get(0)) : ProjectMaybe(),
                             Pixels(0));
    // Whatever the opening caused is dropped, so the five calls expected below stand for the five
    // changes.
    recovery->calls.clear();
    Strokes(2);
    view.undo.Raise();
    view.redo.Raise();
    view.clearConfirmed.Raise(Pixels(9));

    ASSERT_EQ(recovery->Names(), std::vector<std::string>(5, "Keep")) << "the opened board itself is stored already";
    // Strokes 1 and 2, the undo back to 1, the redo to 2, then the cleared board 9. Undo and redo
    // have to be kept like strokes, or the recovery would hold a board other than the one on show.
    const std::uint8_t expected[] = {1, 2, 1, 2, 9};
    for (std::size_t call = 0; call < 5; ++call) {
      EXPECT_EQ(recovery->calls[call].board->front().r, expected[call]) << "the board on show after call " << call;
      EXPECT_EQ(recovery->calls[call].owner, owner);
    }
    // The snapshot last shown is the one the redo put back, which is the second stroke's; the
    // clear after it sends no snapshot to the view. Equal pointers prove that both sides share it.
    EXPECT_EQ(recovery->calls[1].board, view.shown.back()) << "the history's own snapshot, not a copy";
  }
}

TEST_F(SlatePresenterTest, TheRecoveryIsDiscardedOnlyOnceTheClosedDrawingIsStored) {
  OpenNewDrawing();
  Strokes(1);
  recovery->calls.clear();
  view.closeProject.Raise(Board(Color32(0, 0, 0, 255)));
  EXPECT_EQ(recovery->Names(), std::vector<std::string>{"Discard"});
  EXPECT_EQ(projects->Count(), 1);

  view.projectOpened.Raise(Orvane::Utils::MaybeConvertions::ToMaybe(projects->Get(0)), Pixels(0));
  Strokes(1);
  recovery->calls.clear();
  {
    // Holds the store locked until the end of the block, so this close cannot write.
    const Orvane::Testing::HeldWriteLock otherProgram(dir / Engine::Preferences::FileName);
    view.closeProject.Raise(Board(Color32(0, 255, 0, 255)));
  }
  // The count of 1 comes from the first close.
  EXPECT_EQ(landing->shows, 1) << "the board stays open";
  // After a failed store the presenter asks what the recovery holds, and must not discard it.
  EXPECT_EQ(recovery->Names(), std::vector<std::string>{"Settle"}) << "the kept board is all there is of the change now";
}

// OK on the popup of a refused close leaves the board anyway, as a close would, and what the recovery
// holds stays there for the next start; the popup says beforehand what that is.
TEST_F(SlatePresenterTest, ARefusedCloseOffersToLeaveAnywaySayingWhatTheRecoveryKeeps) {
  using Services::KeptState;
  struct Case {
    KeptState kept;
    std::string said;
    // The warning expected in the log once the user has chosen OK.
    std::string line;  // "" for none
  };
  const Case cases[] = {
      {KeptState::Latest, "OK leaves it in recovery/board.png for the next start.",
       "SlatePresenter.Close -> left without storing the drawing; it stays in /data/recovery/board.png for the next "
       "start"},
      {KeptState::Earlier, "OK leaves it in recovery/board.png, without its last changes.",
       "SlatePresenter.Close -> left without storing the drawing; it stays in /data/recovery/board.png for the next "
       "start"},
      {KeptState::Nothing, "OK leaves it: it has no changes to lose.", ""},
      {KeptState::Lost, "OK loses it: the disk is full.",
       "SlatePresenter.Close -> left without storing the drawing; it is lost"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    OpenNewDrawing();
    Strokes(1);
    // Set before the close, because the popup's text is built from the answer to Settle. A failure
    // text is supplied just for Lost, the case whose message quotes it.
    recovery->state = c.kept;
    recovery->failure = c.kept == KeptState::Lost ? "the disk is full" : "";
    recovery->calls.clear();
    landing->shows = 0;
    ads->interstitials.clear();
    log.Clear();
    {
      const Orvane::Testing::NoRoomToWrite full;
      view.closeProject.Raise(Board(Color32(0, 0, 255, 255)));
    }
    EXPECT_EQ(popup->text, "Could not store the drawing: the disk could not be written. " + c.said);
    ASSERT_TRUE(popup->showCancel);
    EXPECT_EQ(landing->shows, 0);

    popup->onOk();
    // One Settle comes with the refused close and another with OK; Leave follows. There is no
    // Discard, so the kept board remains for the next start.
    EXPECT_EQ(recovery->Names(), (std::vector<std::string>{"Settle", "Settle", "Leave"}));
    EXPECT_EQ(landing->shows, 1);
    EXPECT_EQ(ads->Placements(), std::vector<std::string>{"close_project"});
    // The disk has room again by the time OK is pressed, yet leaving does not try to store the
    // drawing once more.
    EXPECT_EQ(projects->Count(), 0);
    // A drawing without changes loses nothing, so leaving it logs no warning.
    EXPECT_EQ(log.Messages(Engine::LogLevel::Warning), c.line.empty() ? std::vector<std::string>{}
                                                                       : std::vector<std::string>{c.line});
  }
}

// The save that stores the drawing also records the recovery's mark, so that the kept board is known
// to be stored even if it cannot be removed or the run is killed before it is.
TEST_F(SlatePresenterTest, EveryStoreOfTheDrawingSavesTheRecoverysMarkWithIt) {
  // The stored cases open this project; the new drawings are added behind it, so it stays at index
  // 0 throughout.
  projects->Add("first", Board(Color32(0, 0, 255, 255)));
  struct Case {
    const char* what;
    bool stored;
    std::function<void(FakeSlateView&)> store;
  };
  const Case cases[] = {
      {"closing a new drawing", false, [](FakeSlateView& v) { v.closeProject.Raise(Board(Color32(1, 2, 3, 255))); }},
      {"closing a stored project", true, [](FakeSlateView& v) { v.closeProject.Raise(Board(Color32(1, 2, 3, 255))); }},
      {"quitting with a new drawing", false, [](FakeSlateView& v) { v.appQuit.Raise(Board(Color32(1, 2, 3, 255))); }},
      {"quitting with a stored project", true,
       [](FakeSlateView& v) { v.appQuit.Raise(Board(Color32(1, 2, 3, 255))); }},
  };
  int number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    view.projectOpened.Raise(c.stored ? Orvane::Utils::MaybeConvertions::ToMaybe(projects->Get(0)) : ProjectMaybe(),
                             Pixels(0));
    Strokes(1);
    // A different mark for each case, "1" to "4", so one that an earlier case left in the file
    // cannot pass for the new one.
    const std::string mark = std::to_string(++number);
    recovery->mark = Landing::Infrastructure::SavedWith{"recovery/stored", mark};
    c.store(view);
    // Read from the file through a separate store: the mark must have been saved and not merely
    // set in memory.
    EXPECT_EQ(Engine::PreferencesStore(dir / Engine::Preferences::FileName).GetString("recovery/stored"), mark);
    EXPECT_EQ(recovery->Names().back(), "Discard");
  }
}

TEST_F(SlatePresenterTest, TheFirstBoardOfADrawingThatCannotBeKeptIsToldOnce) {
  OpenNewDrawing();
  recovery->keepFailed.Raise("the disk is full");
  EXPECT_EQ(popup->text, "This drawing is not protected against a crash: the disk is full.");
  // The popup is just a notice with nothing to decide, so it offers no Cancel.
  EXPECT_FALSE(popup->showCancel);
  // Emptied so that a second popup with the same text would be noticed.
  popup->text.clear();
  recovery->keepFailed.Raise("the disk is full");
  EXPECT_EQ(popup->text, "") << "once a drawing";

  // Opening a drawing allows the message again, here with another reason.
  OpenNewDrawing();
  recovery->keepFailed.Raise("the recovery folder cannot be written");
  EXPECT_EQ(popup->text, "This drawing is not protected against a crash: the recovery folder cannot be written.");
}

TEST_F(SlatePresenterTest, QuittingWithTheBoardOpenStoresItAsClosingDoesWithoutAdNavigationOrAnalytics) {
  struct Case {
    const char* what;
    bool stored;
    std::string line;
  };
  // A new drawing goes in after "first", which is project 0, and becomes project 1; the stored one
  // keeps index 0.
  for (const auto& [what, stored, line] : {Case{"a new drawing", false, "kept as project 1"},
                                           Case{"a stored project", true, "kept as project 0"}}) {
    SCOPED_TRACE(what);
    Engine::Preferences::DeleteAll();
    projects->Add("first", Board(Color32(0, 0, 255, 255)));
    view.projectOpened.Raise(stored ? Orvane::Utils::MaybeConvertions::ToMaybe(projects->Get(0)) : ProjectMaybe(),
                             Pixels(0));
    Strokes(2);
    // The landing count runs on across the cases, so it is compared with its value before the
    // quit.
    const int shows = landing->shows;
    metrics->calls.clear();
    recovery->calls.clear();
    log.Clear();

    const auto board = Board(Color32(0, 255, 0, 255));
    view.appQuit.Raise(board);

    ASSERT_EQ(projects->Count(), stored ? 1 : 2);
    // The last project is the kept one in both cases: index 0 of one project, or index 1 of two.
    const auto kept = projects->Get(projects->Count() - 1);
    // Built from the same texture, index and name, so the encoded board and thumbnail can be
    // compared as strings with what the quit stored.
    const auto asClosing =
        std::make_shared<Landing::Core::ProjectData>(kept->ProjectIndex(), kept->ProjectName(), board);
    EXPECT_EQ(kept->BoardStr(), asClosing->BoardStr());
    EXPECT_EQ(kept->ThumbnailStr(), asClosing->ThumbnailStr());
    if (!stored) {
      EXPECT_TRUE(std::regex_match(kept->ProjectName(), std::regex("[0-9a-f]{5}")));
    }
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "SlatePresenter.Quit -> the open drawing was " + line));
    EXPECT_EQ(recovery->Names(), std::vector<std::string>{"Discard"});
    EXPECT_TRUE(metrics->calls.empty());
    EXPECT_TRUE(ads->interstitials.empty());
    EXPECT_EQ(landing->shows, shows);
  }
}

// The line says what the next start finds of the drawing, as the recovery has it once its writes are done.
TEST_F(SlatePresenterTest, AQuitWhoseStoreFailsKeepsTheRecoveryAndSaysWhatTheNextStartGets) {
  using Services::KeptState;
  // The state Settle is to report, and how the log line must end for it.
  const std::pair<KeptState, std::string> cases[] = {
      {KeptState::Latest, "; the next start stores it from the recovery file /data/recovery/board.png"},
      {KeptState::Earlier,
       "; the next start stores it from the recovery file /data/recovery/board.png, without its last changes, which "
       "could not be written"},
      {KeptState::Nothing, "; it has no changes since it was opened, so nothing is lost"},
      {KeptState::Lost, "; it is lost: the disk is full"},
  };
  for (const auto& [kept, said] : cases) {
    SCOPED_TRACE(said);
    OpenNewDrawing();
    Strokes(1);
    recovery->state = kept;
    recovery->failure = kept == KeptState::Lost ? "the disk is full" : "";
    recovery->calls.clear();
    log.Clear();
    {
      const Orvane::Testing::NoRoomToWrite full;
      view.appQuit.Raise(Board(Color32(0, 0, 0, 255)));
    }

    EXPECT_EQ(recovery->Names(), std::vector<std::string>{"Settle"}) << "nothing discarded";
    std::vector<std::string> lines;
    // The failing store may log errors of its own, so the lines that do not come from the quit are
    // left out before counting.
    for (const auto& line : log.Messages(Engine::LogLevel::Error))
      if (line.starts_with("SlatePresenter.Quit")) lines.push_back(line);
    ASSERT_EQ(lines.size(), 1u);
    // The start and the end are checked, while the cause in between is left open.
    EXPECT_TRUE(lines.front().starts_with("SlatePresenter.Quit -> the open drawing could not be stored: "));
    EXPECT_TRUE(lines.front().ends_with(said)) << lines.front();
    EXPECT_EQ(projects->Count(), 0);
  }
}

// Frames on the wall clock, as in the window.
class SlatePresenterInWallTimeTest : public SlatePresenterTest {
 protected:
  SlatePresenterInWallTimeTest() : SlatePresenterTest(true) {}
};

// The drawing is stored within the close, the ad is requested in the first frame and the landing
// view comes up in the second.
TEST_F(SlatePresenterInWallTimeTest, LeavingTakesAFrameAStepAndASecondBackMeanwhileIsTheSameClose) {
  OpenNewDrawing();
  view.closeProject.Raise(Board(Color32(0, 0, 0, 255)));
  // Arrives while the presenter is still leaving, so it must neither store the red board nor start
  // a second leaving.
  view.closeProject.Raise(Board(Color32(255, 0, 0, 255)));
  EXPECT_EQ(projects->Count(), 1) << "stored at once";
  EXPECT_TRUE(ads->interstitials.empty());
  frames.Frames(1);
  EXPECT_EQ(ads->Placements(), std::vector<std::string>{"close_project"});
  EXPECT_EQ(landing->shows, 0);
  frames.Frames(1);
  EXPECT_EQ(landing->shows, 1);

  // Two more frames would be enough for a second leaving to show itself, if the other close had
  // started one.
  frames.Frames(2);
  ASSERT_EQ(projects->Count(), 1);
  EXPECT_EQ(projects->Get(0)->GetBoardTexture()->GetPixel(0, 0), Engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
  EXPECT_EQ(landing->shows, 1);
  EXPECT_EQ(ads->Placements(), std::vector<std::string>{"close_project"});
}

TEST_F(SlatePresenterInWallTimeTest, AChangeOnTheWayOutIsNotKeptAndAQuitFinishesTheLeavingWithoutStoringAgain) {
  OpenNewDrawing();
  Strokes(1);
  recovery->calls.clear();
  view.closeProject.Raise(Board(Color32(0, 0, 0, 255)));
  // Stops halfway: the ad has been requested and the landing view is still to come.
  frames.Frames(1);
  Strokes(1);
  EXPECT_EQ(recovery->Names(), std::vector<std::string>{"Discard"}) << "a kept copy would come back as a drawing";

  // The quit takes the remaining step at once, without waiting for a frame. Its red board is not
  // stored, as the close has already stored the black one.
  view.appQuit.Raise(Board(Color32(255, 0, 0, 255)));
  EXPECT_EQ(landing->shows, 1);
  ASSERT_EQ(projects->Count(), 1);
  EXPECT_EQ(projects->Get(0)->GetBoardTexture()->GetPixel(0, 0), Engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
  EXPECT_FALSE(log.Contains(Engine::LogLevel::Info, "SlatePresenter.Quit -> the open drawing was kept as project 0"));
  frames.Frames(2);
  EXPECT_EQ(landing->shows, 1) << "nothing left for later frames";
  EXPECT_EQ(ads->Placements(), std::vector<std::string>{"close_project"});
}

TEST_F(SlatePresenterInWallTimeTest, APresenterGoneBeforeItLeftLeavesNothingBehind) {
  OpenNewDrawing();
  view.closeProject.Raise(Board(Color32(0, 0, 0, 255)));
  // Goes away after the drawing is stored and before the first frame, so both the ad and the
  // landing view are outstanding.
  presenter.reset();
  // As many frames as a complete leaving takes; a step still scheduled would run here, after the
  // presenter is gone.
  frames.Frames(2);
  EXPECT_EQ(projects->Count(), 1);
  EXPECT_EQ(landing->shows, 0);
  EXPECT_TRUE(ads->interstitials.empty());
}

TEST_F(SlatePresenterTest, GoingAwayEndsItsSubscriptionsToTheView) {
  presenter.reset();
  // The view outlives the presenter here, so a subscription left behind would call into a
  // destroyed object.
  OpenNewDrawing();
  view.closeProject.Raise(Board(Color32(0, 0, 0, 255)));
  // Nothing was opened before the reset, so a single entry would mean that an event still got
  // through.
  EXPECT_TRUE(view.buttons.empty());
  EXPECT_EQ(projects->Count(), 0);
}

}  // namespace
}  // namespace Tabula::Slate::Presentation
