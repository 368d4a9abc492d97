/*
 * Runs the tabula program as a separate process for the end-to-end tests and reads back what it
 * leaves. Arguments writes the script and builds the command line that Run and StartUntil share,
 * clearing the output folder but keeping the data folder, so stored projects carry over between
 * runs. MustRun adds a check of the exit code to Run. Output and Log therefore speak of the latest
 * run alone, and must be read before the next one starts.
 */
#include "tests/e2e/headless_app.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace Tabula::EndToEnd {

int CountInk(const Picture& picture) {
  int count = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const Rgb pixel = picture.At(x, y);
      // All three channels have to be under 40: (39, 39, 39) counts, (40, 0, 0) does not.
      count += pixel.r < 40 && pixel.g < 40 && pixel.b < 40 ? 1 : 0;
    }
  return count;
}

int CountDifferences(const Picture& a, const Picture& b) {
  EXPECT_EQ(a.width(), b.width());
  EXPECT_EQ(a.height(), b.height());
  // EXPECT_EQ does not stop the count, so the loops keep to the area both pictures have.
  int count = 0;
  for (int y = 0; y < std::min(a.height(), b.height()); ++y)
    for (int x = 0; x < std::min(a.width(), b.width()); ++x) count += a.At(x, y) == b.At(x, y) ? 0 : 1;
  return count;
}

HeadlessApp::HeadlessApp(const SdkFiles& sdkFiles) : sdk(folder / "sdk") {
  std::filesystem::copy(std::filesystem::path(TABULA_ASSETS_DIR) / "sdk", sdk);
  for (const auto& [name, text] : sdkFiles) WriteFile(sdk / name, text);
}

HeadlessApp::HeadlessApp(Ads ads) : sdk(folder / "sdk") {
  if (ads == Ads::AsShipped) {
    // This is the shipped folder itself, not a copy, so a test that writes into sdkDir() needs one
    // of the other set-ups.
    sdk = std::filesystem::path(TABULA_ASSETS_DIR) / "sdk";
    return;
  }
  std::filesystem::create_directories(sdk);
  WriteFile(sdk / "ads.json",
            R"({"banner": {"fill": false}, "interstitial": {"fill": false}, "rewarded": {"fill": false},)"
            R"( "appOpen": {"fill": false}})");
}

std::vector<std::string> HeadlessApp::Arguments(const std::string& script, std::vector<std::string> extra) {
  // A file left from an earlier run would otherwise satisfy StartUntil's marker at once.
  std::filesystem::remove_all(out());
  WriteFile(folder / "script.txt", script);
  std::vector<std::string> args{"--headless", "--script", (folder / "script.txt").string(),
                                "--data-dir", data().string(),  "--out",    out().string(),
                                "--sdk-dir",  sdk.string()};
  // Only a separate "--size" element is recognised, so extra has to give the value as the next
  // element, not as "--size=WxH".
  if (std::find(extra.begin(), extra.end(), "--size") == extra.end())
    args.insert(args.end(), {"--size", std::to_string(Width) + "x" + std::to_string(Height)});
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

ProcessResult HeadlessApp::Run(const std::string& script, std::vector<std::string> extra) {
  return RunTabula(Arguments(script, std::move(extra)));
}

std::unique_ptr<RunningTabula> HeadlessApp::StartUntil(const std::string& script, const std::string& marker) {
  auto running = std::make_unique<RunningTabula>(Arguments(script, {}));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!std::filesystem::exists(out() / marker)) {
    if (running->HasEnded()) throw std::runtime_error("the run ended before it wrote " + marker + ":\n" + Log());
    if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("the run never wrote " + marker);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return running;
}

void HeadlessApp::MustRun(const std::string& script, std::vector<std::string> extra) {
  const auto result = Run(script, std::move(extra));
  if (result.exitCode != 0)
    throw std::runtime_error("the run ended with " + std::to_string(result.exitCode) + ": " + result.err);
}

nlohmann::json HeadlessApp::Preferences() const {
  const auto result = RunTabula({"--data-dir", data().string(), "--dump-prefs"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  return nlohmann::json::parse(result.out);
}

std::string LineAt(int y) {
  // LineAt(700) gives "down 100 700", then moves to 200, 300 and 400 at the same height, with six
  // frames in all.
  const std::string at = " " + std::to_string(y) + "\n";
  return "down 100" + at + "frames 1\nmove 200" + at + "frames 1\nmove 300" + at + "frames 1\nmove 400" + at +
         "frames 2\nup\nframes 1\n";
}

std::string DrawingWithLineAt(int y) {
  return "click newProjectButton\nwait 0.5\n" + LineAt(y) + "click backButton\nwait 0.5\n";
}

}  // namespace Tabula::EndToEnd
