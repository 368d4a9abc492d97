/*
 * Checks the program from outside: each test starts it with a script or arguments and judges it by
 * its exit code, error output, log, pictures or store. The fixture's tests share the HeadlessApp
 * helper, while the command line and store tests call RunTabula with folders of their own. Across
 * the tests, 0 stands for a good run, 1 for a start that failed and 2 for a bad argument or script
 * line. Logs and pictures are read before another run clears the output folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/engine/preferences/preferences_store.h"
#include "tests/e2e/headless_app.h"

namespace Tabula::EndToEnd {
namespace {

// The application on the phone-sized default screen, booted by the real boot object.
class HeadlessRunTest : public ::testing::Test {
 protected:
  HeadlessApp app;
};

TEST_F(HeadlessRunTest, TheBootRunsItsModulesAndOpensTheLandingScreen) {
  app.MustRun("frames 2\nscreenshot landing.png\n");

  const std::string log = app.Log();
  std::vector<std::size_t> positions;
  // The three lines are searched for in the order they should appear, and their positions must
  // rise. A line that is not found gives npos, which has its own check so that the failure names
  // the line.
  for (const std::string line : {"Info\t[Ads] RequestConsent...\n",
                                 "Info\t> Navigator: OpenScreen(Tabula.Landing.Presentation.ILandingView) => screen to "
                                 "hide: , popup to hide: \n",
                                 "Info\tProjectRepository.Count -> count = '0'\n"}) {
    positions.push_back(log.find(line));
    EXPECT_NE(positions.back(), std::string::npos) << line << "\nmissing from\n" << log;
  }
  EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end())) << log;
  EXPECT_EQ(log.find("Error\t"), std::string::npos) << log;
  const Picture landing = app.Output("landing.png");
  EXPECT_EQ(landing.width(), HeadlessApp::Width);
  EXPECT_EQ(landing.height(), HeadlessApp::Height);
}

TEST_F(HeadlessRunTest, TheFrameRateOverlayShowsOnlyWhenAskedFor) {
  const auto without = app.Run("frames 2\nclick DebugWidget/resetButton\n");
  // Exit code 2 is the answer to a click on an object that is not there, so it shows that the
  // overlay is absent.
  EXPECT_EQ(without.exitCode, 2) << "off by default";
  EXPECT_EQ(app.Run("frames 2\nclick DebugWidget/resetButton\n", {"--debug-overlay"}).exitCode, 0);
}

TEST_F(HeadlessRunTest, RunsAreAlikeToThePixel) {
  const std::string script = DrawingWithLineAt(700) + "wait 1\nscreenshot screen.png\n";
  app.MustRun(script);
  const Picture firstScreen = app.Output("screen.png");
  const std::string firstLog = app.Log();
  const auto firstStore = app.Preferences();
  // Without this the second run would be a restart that finds the first drawing, and the store
  // would end with two. The first log and picture are already in memory, since the second run
  // clears the output folder.
  std::filesystem::remove_all(app.data());
  app.MustRun(script);

  EXPECT_EQ(CountDifferences(app.Output("screen.png"), firstScreen), 0);
  EXPECT_EQ(app.Log(), firstLog);
  EXPECT_EQ(app.Preferences(), firstStore);
}

TEST_F(HeadlessRunTest, ABootThatFailsShowsOnlyItsReasonAndTheRunExitsOne) {
  struct Case {
    const char* file;
    const char* text;
    const char* reason;
  };
  // Each text breaks in its own way: the first stops inside a string, the second holds a number
  // beyond the range of a double (about 1.8e308), and the third is a well-formed number that is
  // negative.
  const Case cases[] = {
      {"app_platform.json", R"({"messaging": {"token": "secret-token-7)",
       R"(app_platform.json: "messaging.token" is not valid JSON)"},
      {"app_platform.json", R"({"remoteConfig": {"fetchDelaySeconds": 1e400}})",
       R"(app_platform.json: "remoteConfig.fetchDelaySeconds" is a number out of range)"},
      {"consent.json", R"({"updateSeconds": -2.5})", R"(consent.json: "updateSeconds" must be a number of seconds)"},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.text);
    WriteFile(app.sdkDir() / entry.file, entry.text);
    const auto result = app.Run("frames 2\nscreenshot failed.png\n");
    // The app was built with ads.json alone in this folder, so removing the file restores it and
    // the next case fails for its own reason.
    std::filesystem::remove(app.sdkDir() / entry.file);

    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find(std::string("tabula: Tabula could not start: ")), std::string::npos) << result.err;
    EXPECT_NE(result.err.find(entry.reason), std::string::npos) << result.err;
    const std::string log = app.Log();
    // The reason may name the key but must not repeat its value, either in the error output or in
    // the log.
    for (const std::string& said : {result.err, log}) {
      EXPECT_EQ(said.find("secret-token"), std::string::npos) << said;
      EXPECT_EQ(said.find("1e400"), std::string::npos) << said;
    }
    EXPECT_EQ(Occurrences(log, "Error\t"), 1) << "the reason, and nothing from views that were never initialised\n" << log;

    // Plain paper from edge to edge with text across the middle: no half-built screen under it.
    const Picture failed = app.Output("failed.png");
    const Rgb paper{250, 250, 252};
    // With a height of 1200 the middle is 600, so differing pixels in rows 401 to 799 count as
    // text and those in other rows as elsewhere.
    int text = 0, elsewhere = 0;
    for (int y = 0; y < failed.height(); ++y)
      for (int x = 0; x < failed.width(); ++x)
        if (failed.At(x, y) != paper) ++(std::abs(y - failed.height() / 2) < 200 ? text : elsewhere);
    EXPECT_GT(text, 0);
    EXPECT_EQ(elsewhere, 0);
  }
}

TEST_F(HeadlessRunTest, ABadLineStopsTheRunWithItsNumber) {
  struct Case {
    std::string script;
    std::string message;
  };
  for (const auto& [script, message] : {
           Case{"frames 1\nscreenshot early.png\njump 3\n", "line 3: unknown command \"jump\""},
           Case{"frames 1\nclick noSuchButton\nscreenshot early.png\n",
                "line 2: no active object at the path \"noSuchButton\""},
           Case{"# a comment\nframes many\n", "line 2:"},
           Case{"frames 1\nboard early.png\n", "line 2: no board on the screen"},
           Case{"frames 1\nscreenshot ../early.png\n", "line 2: screenshot needs a file name inside the output"},
       }) {
    SCOPED_TRACE(script);
    const auto result = app.Run(script);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find(message), std::string::npos) << result.err;
    EXPECT_NE(app.Log().find("Error\t"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(app.out() / "early.png")) << "a bad line is found before anything runs";
    // Where "../early.png" would land if the name were followed out of the output folder.
    EXPECT_FALSE(std::filesystem::exists(app.out().parent_path() / "early.png"));
  }
}

// The SDKs' worker threads and the answers they settle belong to the run, which lets them go before
// the process ends: a run that a bad line stops while ads are still loading ends as cleanly as any
// other. Each run stops a frame later, so that some stop with an answer on its way to the SDK's
// worker, on it, or just posted back; under the sanitizers a freed answer book or queue is reported.
TEST(BadLineExitTest, ARunStoppedWhileAdsLoadEndsWithItsCodeAndNothingElse) {
  const HeadlessApp::SdkFiles fastAds{
      {"ads.json", R"({"initializeSeconds": 0, "banner": {"loadSeconds": 0.05},)"
                   R"( "interstitial": {"loadSeconds": 0.05}, "appOpen": {"loadSeconds": 0.1}})"}};
  // Counts the runs that ended with more ad requests than loads in the log. Without it the test
  // could pass with each run stopping before or after the loads.
  int stoppedMidLoad = 0;
  for (int frames = 16; frames <= 28; ++frames) {
    SCOPED_TRACE(frames);
    HeadlessApp app(fastAds);  // a first start each time, so that the loads come at the same frames
    // The click comes after the given number of frames and fails, so the loop's 13 runs, from 16
    // to 28 frames, stop at 13 different points of the start.
    const auto result = app.Run("frames " + std::to_string(frames) + "\nclick noSuchButton\n");
    EXPECT_EQ(result.exitCode, 2) << result.err;
    EXPECT_EQ(result.err.find("Sanitizer"), std::string::npos) << result.err;
    const std::string log = app.Log();
    if (Occurrences(log, "_requested\n") > Occurrences(log, "_loaded\n")) ++stoppedMidLoad;
  }
  EXPECT_GE(stoppedMidLoad, 3) << "some runs should stop while loads are under way";
}

TEST(CommandLineTest, BadArgumentsAreRefusedWithTheirCodeAndAMessage) {
  const TempFolder folder;
  WriteFile(folder / "run.txt", "frames 1\n");
  WriteFile(folder / "file", "not a folder");
  std::filesystem::create_directories(folder / "empty");
  std::filesystem::create_directories(folder / "sdk");
  // An empty object is enough to make this a settings folder; the empty folder beside it is
  // refused for holding no file.
  WriteFile(folder / "sdk" / "ads.json", "{}");
  const std::string script = (folder / "run.txt").string();
  const std::string file = (folder / "file").string();
  const std::string data = (folder / "data").string();
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string message;
  };
  // The last case uses the same script as many of the refused ones and ends with 0, so those are
  // refused for the option under test and not for the script. A path below a plain file is refused
  // by naming that file: for file/shots the message blames file. Messages that end in a line break
  // also check that nothing follows the text on that line.
  for (const auto& [args, exitCode, message] : {
           Case{{"--headless"}, 2, "--headless needs --script FILE"},
           Case{{"--headless", "--script"}, 2, "--script needs a script file"},
           Case{{"--script", "run.txt"}, 2, "--script is for headless runs (--headless --script FILE)"},
           Case{{"--out", "shots"}, 2, "--out is for headless runs (--headless --script FILE)"},
           Case{{"--headless", "--script", script, "--frame-stats", "f.txt"}, 2,
                "--frame-stats is for the window; it cannot be combined with --headless"},
           Case{{"--frame-stats"}, 2, "--frame-stats needs a file"},
           Case{{"--size", "12"}, 2, "--size needs WIDTHxHEIGHT"},
           Case{{"--size=0x100"}, 2, "--size needs WIDTHxHEIGHT"},
           Case{{"--frobnicate"}, 2, "unknown option --frobnicate"},
           Case{{"leftover"}, 2, "unexpected argument \"leftover\""},
           Case{{"--out", "a", "--out", "b"}, 2, "--out is given twice"},
           Case{{"--dump-prefs", "--headless", "--script", "run.txt"}, 2,
                "--dump-prefs only reads the store; it cannot be combined with --headless"},
           Case{{"--dump-prefs", "--size", "10x10"}, 2,
                "--dump-prefs only reads the store; it cannot be combined with --size"},
           Case{{"--dump-prefs", "--out", "shots"}, 2,
                "--dump-prefs only reads the store; it cannot be combined with --out"},
           Case{{"--sdk-dir", "assets", "--dump-prefs"}, 2,
                "--dump-prefs only reads the store; it cannot be combined with --sdk-dir"},
           Case{{"--headless", "--script", "/no/such/script.txt"}, 2, "cannot read the script /no/such/script.txt"},
           Case{{"--headless", "--script", folder.Path().string()}, 2,
                "the script " + folder.Path().string() + " is a folder, not a file"},
           Case{{"--headless", "--script", script, "--data-dir", ""}, 2, "--data-dir needs a folder, not an empty value"},
           Case{{"--headless", "--script", script, "--data-dir="}, 2, "--data-dir needs a folder, not an empty value"},
           Case{{"--headless", "--script", script, "--out", file}, 2,
                "--out " + file + ": " + file + " is a file, not a folder\n"},
           Case{{"--headless", "--script", script, "--out", file + "/shots"}, 2,
                "--out " + file + "/shots: " + file + " is a file, not a folder\n"},
           Case{{"--headless", "--script", script, "--sdk-dir", "/no/such/sdk"}, 2,
                "--sdk-dir /no/such/sdk does not exist"},
           Case{{"--headless", "--script", script, "--sdk-dir", file}, 2, "--sdk-dir " + file + " is not a folder"},
           Case{{"--headless", "--script", script, "--sdk-dir", (folder / "empty").string()}, 2,
                "--sdk-dir " + (folder / "empty").string() + " holds no settings file"},
           Case{{"--headless", "--script", script, "--data-dir", data, "--sdk-dir", (folder / "sdk").string(), "--out",
                 (folder / "out").string()},
                0, ""},
       }) {
    SCOPED_TRACE(::testing::PrintToString(args));
    const auto result = RunTabula(args);
    EXPECT_EQ(result.exitCode, exitCode) << result.err;
    if (!message.empty()) {
      EXPECT_NE(result.err.find("tabula: " + message), std::string::npos) << result.err;
    }
  }
}

TEST(CommandLineTest, AWindowWithoutADisplayIsRefusedAtOnce) {
  const TempFolder folder;
  // SDL's offscreen and dummy drivers can make a window with no display, so the refusal has to
  // come from the program rather than from SDL.
  for (const char* driver : {"offscreen", "dummy"}) {
    SCOPED_TRACE(driver);
    const auto result = RunTabula({"--data-dir", (folder / "data").string()},
                                  {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", driver}});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("tabula: Cannot open a window: no display (set DISPLAY or WAYLAND_DISPLAY, or use "
                              "--headless)"),
              std::string::npos)
        << result.err;
  }
}

TEST(HeadlessSaveTest, SavesUnderTheDataFolderAndNeverIntoTheHomeFolder) {
  const TempFolder folder;
  std::filesystem::create_directories(folder / "home" / ".config");
  // This points the user's pictures folder at Bilder in the home folder, as a desktop's own
  // settings would; the last check shows that the save did not follow it.
  WriteFile(folder / "home" / ".config" / "user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
  WriteFile(folder / "run.txt", "click newProjectButton\nwait 0.5\nclick saveButton\nwait 0.5\nclick okButton\n");
  const auto result = RunTabula({"--headless", "--script", (folder / "run.txt").string(), "--data-dir",
                                 (folder / "data").string(), "--out", (folder / "out").string()},
                                {{"HOME", (folder / "home").string()}, {"XDG_CONFIG_HOME", ""}});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // The expected name is a fixed time although the test may run at any moment, so a headless run
  // must not name its pictures by the machine's clock.
  EXPECT_TRUE(std::filesystem::exists(folder / "data" / "pictures" / "Slate" / "2026-01-01 09:00:00.png"))
      << ReadFile(folder / "out" / "log.txt");
  EXPECT_FALSE(std::filesystem::exists(folder / "home" / "Bilder"));
}

TEST(DumpPrefsTest, PrintsTheStoreAsOneJsonObjectWithTypedValues) {
  const TempFolder folder;
  const auto dataDir = folder / "tabula";
  std::filesystem::create_directories(dataDir);
  {
    // The scope closes the store before the program opens the same file.
    Engine::PreferencesStore store(dataDir / "prefs.sqlite3");
    store.SetString("title", "hello");
    store.SetInt("count", 3);
    // 0.25 is exact in binary, so it reads the same from a float; 0.1f would become about
    // 0.10000000149 once widened to a double.
    store.SetFloat("ratio", 0.25f);
    store.Save();
  }
  // The keys come out in alphabetical order, not in the order they were set.
  const std::string expected = "{\"count\":3,\"ratio\":0.25,\"title\":\"hello\"}\n";

  const auto given = RunTabula({"--data-dir", dataDir.string(), "--dump-prefs"});
  EXPECT_EQ(given.exitCode, 0) << given.err;
  EXPECT_EQ(given.out, expected);

  // XDG_DATA_HOME is the parent folder, which is why dataDir has to be called tabula.
  const auto byDefault = RunTabula({"--dump-prefs"}, {{"XDG_DATA_HOME", folder.Path().string()}});
  EXPECT_EQ(byDefault.exitCode, 0) << byDefault.err;
  EXPECT_EQ(byDefault.out, expected) << "the data folder defaults to $XDG_DATA_HOME/tabula";
}

}  // namespace
}  // namespace Tabula::EndToEnd
