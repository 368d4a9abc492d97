#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "platform/engine/preferences/preferences_store.h"
#include "platform/engine/texture/png_codec.h"
#include "tests/e2e/tabula_process.h"

namespace Tabula::EndToEnd {
namespace {

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// A screenshot, bottom-left origin.
class Picture {
 public:
  explicit Picture(const std::string& png)
      : image_(Engine::PngCodec::Decode(std::span(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()))) {}

  int width() const { return image_.width; }
  int height() const { return image_.height; }
  Rgb At(int x, int y) const {
    const std::size_t channels = image_.format == Engine::TextureFormat::RGB24 ? 3 : 4;
    const auto* pixel = image_.pixels.data() + static_cast<std::size_t>(y * image_.width + x) * channels;
    return {pixel[0], pixel[1], pixel[2]};
  }

 private:
  Engine::PngImage image_;
};

class HeadlessRunTest : public ::testing::Test {
 protected:
  ProcessResult Run(const std::string& script, std::vector<std::string> extra = {}) {
    WriteFile(folder / "script.txt", script);
    std::vector<std::string> args{"--headless", "--script", (folder / "script.txt").string(),
                                  "--data-dir", (folder / "data").string(), "--out", out().string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunTabula(args);
  }

  std::filesystem::path out() const { return folder / "out"; }
  Picture Screenshot(const std::string& name) const { return Picture(ReadFile(out() / name)); }

  TempFolder folder;
};

// The demo scene on the default 1080 x 2400 screen: its 512 x 512 picture shows one to one with its
// bottom-left pixel at (284, 1688); the button spans x 240..840, y 630..810.
TEST_F(HeadlessRunTest, ClickingTheDemoButtonByPathRelabelsItAndLogs) {
  const auto result = Run(
      "frames 2\n"
      "screenshot before.png\n"
      "click demoButton            # by name\n"
      "screenshot shots/after.png\n"
      "click DemoCanvas/#2         # the same button, by child number\n"
      "quit\n"
      "click demoButton\n");
  ASSERT_EQ(result.exitCode, 0) << result.err;

  const Picture before = Screenshot("before.png");
  const Picture after = Screenshot("shots/after.png");
  ASSERT_EQ(after.width(), 1080);
  ASSERT_EQ(after.height(), 2400);
  for (const auto& [x, y] : {std::pair{0, 0}, {511, 511}, {100, 300}})
    EXPECT_EQ(after.At(284 + x, 1688 + y), (Rgb{x / 2, y / 2, 160})) << "picture pixel " << x << ", " << y;
  EXPECT_EQ(after.At(250, 640), (Rgb{242, 194, 64})) << "the button shows its own colour again once released";

  int changed = 0;
  for (int y = 640; y < 800; ++y)
    for (int x = 250; x < 830; ++x) changed += before.At(x, y) == after.At(x, y) ? 0 : 1;
  EXPECT_GT(changed, 300) << "the label changed from \"Click me\" to \"Clicked 1\"";

  const std::string log = ReadFile(out() / "log.txt");
  EXPECT_NE(log.find("Info\tDemo: demoButton clicked (1)\n"), std::string::npos) << log;
  EXPECT_NE(log.find("Info\tDemo: demoButton clicked (2)\n"), std::string::npos) << log;
  EXPECT_EQ(log.find("clicked (3)"), std::string::npos) << "nothing runs after quit";
}

TEST_F(HeadlessRunTest, RunsAreAlikeToThePixel) {
  const std::string script = "tap 135 180\nwait 0.5\nscreenshot screen.png\n";
  ASSERT_EQ(Run(script, {"--size", "270x600"}).exitCode, 0);
  const std::string firstScreen = ReadFile(out() / "screen.png");
  const std::string firstLog = ReadFile(out() / "log.txt");
  std::filesystem::remove_all(out());
  ASSERT_EQ(Run(script, {"--size", "270x600"}).exitCode, 0);

  EXPECT_EQ(Picture(firstScreen).width(), 270);
  EXPECT_EQ(Picture(firstScreen).height(), 600);
  EXPECT_EQ(ReadFile(out() / "screen.png"), firstScreen);
  EXPECT_EQ(ReadFile(out() / "log.txt"), firstLog);
  EXPECT_NE(firstLog.find("clicked (1)"), std::string::npos) << "the tap hit the button";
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
           Case{"# no board in the demo\nboard board.png\n", "line 2: no board in this scene"},
       }) {
    SCOPED_TRACE(script);
    std::filesystem::remove_all(out());
    const auto result = Run(script);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find(message), std::string::npos) << result.err;
    EXPECT_NE(ReadFile(out() / "log.txt").find("Error\t"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(out() / "early.png")) << "a bad line is found before anything runs";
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
