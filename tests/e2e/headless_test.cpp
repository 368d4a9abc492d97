#include <gtest/gtest.h>

#include <algorithm>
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
  EXPECT_EQ(without.exitCode, 2) << "off by default";
  EXPECT_EQ(app.Run("frames 2\nclick DebugWidget/resetButton\n", {"--debug-overlay"}).exitCode, 0);
}

TEST_F(HeadlessRunTest, RunsAreAlikeToThePixel) {
  const std::string script = DrawingWithLineAt(700) + "wait 1\nscreenshot screen.png\n";
  app.MustRun(script);
  const std::string firstScreen = ReadFile(app.out() / "screen.png");
  const std::string firstLog = app.Log();
  const auto firstStore = app.Preferences();
  std::filesystem::remove_all(app.data());
  app.MustRun(script);

  EXPECT_EQ(ReadFile(app.out() / "screen.png"), firstScreen);
  EXPECT_EQ(app.Log(), firstLog);
  EXPECT_EQ(app.Preferences(), firstStore);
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
       }) {
    SCOPED_TRACE(script);
    const auto result = app.Run(script);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find(message), std::string::npos) << result.err;
    EXPECT_NE(app.Log().find("Error\t"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(app.out() / "early.png")) << "a bad line is found before anything runs";
  }
}

TEST(CommandLineTest, BadArgumentsExitWithCodeTwoAndSayWhy) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  for (const auto& [args, message] : {
           Case{{"--headless"}, "--headless needs --script FILE"},
           Case{{"--headless", "--script"}, "--script needs a script file"},
           Case{{"--script", "run.txt"}, "--script runs headless"},
           Case{{"--size", "12"}, "--size needs WIDTHxHEIGHT"},
           Case{{"--size=0x100"}, "--size needs WIDTHxHEIGHT"},
           Case{{"--frobnicate"}, "unknown option --frobnicate"},
           Case{{"leftover"}, "unexpected argument \"leftover\""},
           Case{{"--out", "a", "--out", "b"}, "--out is given twice"},
           Case{{"--dump-prefs", "--headless", "--script", "run.txt"},
                "--dump-prefs only reads the store; it cannot be combined"},
           Case{{"--headless", "--script", "/no/such/script.txt"}, "cannot read the script /no/such/script.txt"},
       }) {
    SCOPED_TRACE(args.front());
    const auto result = RunTabula(args);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("tabula: " + message), std::string::npos) << result.err;
  }
}

TEST(DumpPrefsTest, PrintsTheStoreAsOneJsonObjectWithTypedValues) {
  const TempFolder folder;
  const auto dataDir = folder / "tabula";
  std::filesystem::create_directories(dataDir);
  {
    Engine::PreferencesStore store(dataDir / "prefs.sqlite3");
    store.SetString("title", "hello");
    store.SetInt("count", 3);
    store.SetFloat("ratio", 0.25f);
    store.Save();
  }
  const std::string expected = "{\"count\":3,\"ratio\":0.25,\"title\":\"hello\"}\n";

  const auto given = RunTabula({"--data-dir", dataDir.string(), "--dump-prefs"});
  EXPECT_EQ(given.exitCode, 0) << given.err;
  EXPECT_EQ(given.out, expected);

  const auto byDefault = RunTabula({"--dump-prefs"}, {{"XDG_DATA_HOME", folder.Path().string()}});
  EXPECT_EQ(byDefault.exitCode, 0) << byDefault.err;
  EXPECT_EQ(byDefault.out, expected) << "the data folder defaults to $XDG_DATA_HOME/tabula";
}

}  // namespace
}  // namespace Tabula::EndToEnd
