#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/e2e/tabula_process.h"
#include "tests/support/picture.h"

namespace Tabula::EndToEnd {

using Orvane::Testing::Picture;
using Orvane::Testing::Rgb;

// Pixels darker than ink on every channel: what a black pen leaves, and nothing else on screen.
int CountInk(const Picture& picture);
// The number of pixels at which two pictures of one size differ.
int CountDifferences(const Picture& a, const Picture& b);

// The application run headless on a screen of Width x Height (unless a run's extra arguments give a
// --size), on one data folder that lasts as long as the object, so that runs after the first are
// restarts. Unless asked for, ads never fill, so that
// no ad covers a screen at a moment a script does not expect.
class HeadlessApp {
 public:
  static constexpr int Width = 540;
  static constexpr int Height = 1200;
  enum class Ads { NeverFill, AsShipped };

  explicit HeadlessApp(Ads ads = Ads::NeverFill);
  // The shipped SDK settings with some files ("ads.json", ...) replaced by the given texts.
  using SdkFiles = std::map<std::string, std::string>;
  explicit HeadlessApp(const SdkFiles& sdkFiles);

  // Runs the script in a fresh output folder; the run's exit code, output and errors.
  ProcessResult Run(const std::string& script, std::vector<std::string> extra = {});
  // Like Run, for scripts that must end well: throws with the run's errors otherwise.
  void MustRun(const std::string& script, std::vector<std::string> extra = {});
  // Starts the script and returns once the run has written the file `marker` into its output
  // folder (a screenshot line), leaving it running. Throws when it ends or takes too long first.
  std::unique_ptr<RunningTabula> StartUntil(const std::string& script, const std::string& marker);

  nlohmann::json Preferences() const;
  std::string Log() const { return ReadFile(out() / "log.txt"); }
  Picture Output(const std::string& name) const { return Picture::Read(out() / name); }
  std::filesystem::path out() const { return folder / "out"; }
  std::filesystem::path data() const { return folder / "data"; }
  // The simulated SDKs' settings folder; a test may write settings of its own there.
  const std::filesystem::path& sdkDir() const { return sdk; }

 private:
  // Writes the script; the command line of a run of it.
  std::vector<std::string> Arguments(const std::string& script, std::vector<std::string> extra);

  TempFolder folder;
  std::filesystem::path sdk;
};

// Script lines: a horizontal pen line across the board at height y, from x 100 to 400.
std::string LineAt(int y);
// A new drawing with one line at height y, closed with the board's back button.
std::string DrawingWithLineAt(int y);

}  // namespace Tabula::EndToEnd
