#include "app/runs.h"

#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "app/application_scene.h"
#include "app/desktop_link_opener.h"
#include "app/run_state.h"
#include "platform/engine/backend/headless/headless_backend.h"
#include "platform/engine/backend/headless/script.h"
#include "platform/engine/backend/headless/script_runner.h"
#include "platform/engine/backend/quit_signals.h"
#include "platform/engine/backend/sdl/window_backend.h"
#include "platform/engine/core/application.h"
#include "platform/engine/preferences/preferences.h"
#include "platform/sdk/gallery/desktop_pictures.h"
#include "platform/sdk/gallery/simulated_gallery.h"
#include "platform/sdk/sdk_environment.h"
#include "platform/engine/system/log.h"
#include "src/board/drawable_widget.h"
#include "src/board/recovery/i_board_recovery.h"
#include "src/frame/container/dependency_manager.h"
#include "src/services/native_popups/android_native_popups.h"

namespace Tabula::App {
namespace {

using Engine::Backend::Script::ScriptError;

constexpr const char* WindowTitle = "Tabula";

// What a script may save besides the screen: "board FILE", the board alone while one shows.
const std::vector<Engine::Backend::Script::NamedTexture>& ScriptTextures() {
  static const std::vector<Engine::Backend::Script::NamedTexture> textures{
      {"board", &Slate::Delivery::DrawableWidget::BoardOnScreen, "no board on the screen"},
  };
  return textures;
}

std::string ReadScript(const std::filesystem::path& file) {
  // A folder opens as a stream that reads as empty: it would run as an empty script.
  if (std::error_code error; std::filesystem::is_directory(file, error))
    throw ArgumentPathError("the script " + file.string() + " is a folder, not a file");
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in) throw ArgumentPathError("cannot read the script " + file.string());
  return text.str();
}

// The log of a headless run in <out>/log.txt, for as long as the run lasts.
class RunLog {
 public:
  explicit RunLog(const std::filesystem::path& outDir)
      : sink_(std::make_shared<Engine::FileLogSink>((outDir / "log.txt").string())) {
    Engine::Log::AddSink(sink_);
  }
  ~RunLog() { Engine::Log::RemoveSink(sink_); }
  RunLog(const RunLog&) = delete;
  RunLog& operator=(const RunLog&) = delete;

  // On standard error, and in the file without echoing it to standard error a second time.
  void ReportBadLine(const std::filesystem::path& script, const ScriptError& error) {
    const std::string message = "script " + script.string() + ", " + error.Message();
    std::cerr << "tabula: " << message << '\n';
    sink_->Write(Engine::LogLevel::Error, message);
  }

 private:
  std::shared_ptr<Engine::FileLogSink> sink_;
};

// Said on standard error as well as shown in the window, for a run that nobody watches.
void ReportBootFailure(const std::optional<std::string>& failure) {
  if (failure) std::cerr << "tabula: Tabula could not start: " << *failure << '\n';
}

// In a window the user's desktop is at hand: saved images go to the user's own pictures folder,
// and links open in the desktop's programs.
void UseTheDesktop() {
  namespace Gallery = Sdk::Gallery;
  Sdk::Device::SharedLinkOpener().Replace(std::make_shared<DesktopLinkOpener>());
  Gallery::SharedGallery().Replace(std::make_shared<Gallery::SimulatedGallery>(
      Sdk::Environment::LoadSettings(Gallery::SimulatedGallery::SettingsName),
      Gallery::DesktopPicturesFolder(ProcessEnvironment())));
}

// Varies with what the store holds, read from memory alone: the same data gives the same identifiers, and
// a later run on it new ones. An empty store gives the seed its empty dump always gave, so that a first
// run names its drawings as it always has.
std::uint64_t StoreSeed() {
  if (Engine::Preferences::CountKeysWithPrefix("") == 0) return std::hash<std::string>{}("{}");
  return Engine::Preferences::ContentDigest();
}

// A drawing the run leaves unstored is said in the log, and the run did not end well.
bool LeavesDrawingsUnstored() {
  using Orvane::Utils::DependencyManager;
  using Slate::Services::IBoardRecovery;
  if (!DependencyManager::IsRegistered<IBoardRecovery>()) return false;
  const Slate::Services::UnstoredDrawings unstored = DependencyManager::Resolve<IBoardRecovery>()->Unstored();
  if (unstored.keptIn)
    Engine::Log::Error("BoardRecovery -> the run ends with a drawing that is not stored; it is kept in " +
                       unstored.keptIn->string() + ", and the next start stores it");
  if (unstored.lost)
    Engine::Log::Error("BoardRecovery -> the run ends with a drawing that could be neither stored nor kept; it is lost");
  return unstored.keptIn || unstored.lost;
}

}  // namespace

int RunWindow(const Options& options) {
  using Engine::Backend::WindowBackend;
  const ScreenSize size = options.size.value_or(ScreenSize{WindowBackend::DefaultWidth, WindowBackend::DefaultHeight});
  RunState state(options);
  UseTheDesktop();
  std::optional<std::string> bootFailure;
  {
    WindowBackend backend(WindowTitle, size.width, size.height);
    if (!options.frameStats.empty()) backend.RecordFrameStats(options.frameStats);
    bootFailure = BuildApplicationScene(backend.application().scene(), {.debugOverlay = options.debugOverlay});
    ReportBootFailure(bootFailure);
    backend.application().StartScene();
    const Engine::Backend::QuitSignals quitSignals;
    backend.Run();
    backend.application().EndRun();
  }
  const bool unstored = LeavesDrawingsUnstored();
  // After the scene is gone, so that what it wrote on its way out is saved too.
  state.Finish();
  return bootFailure || unstored ? 1 : 0;
}

int RunHeadless(const Options& options) {
  using Engine::Backend::HeadlessBackend;
  const ScreenSize size =
      options.size.value_or(ScreenSize{HeadlessBackend::DefaultWidth, HeadlessBackend::DefaultHeight});
  const std::string text = ReadScript(options.script);
  if (std::error_code error; !std::filesystem::create_directories(options.outDir, error) && error)
    throw Engine::Exception("cannot create the output folder " + options.outDir.string() + ": " + error.message());
  RunLog log(options.outDir);
  std::optional<std::string> bootFailure;
  std::optional<RunState> state;
  try {
    const auto lines = Engine::Backend::Script::Parse(text, ScriptTextures());
    state.emplace(options);
    {
      // The same data gives the same identifiers, and a later run on it new ones.
      const std::uint64_t seed = HeadlessBackend::IdentifierSeed ^ StoreSeed();
      HeadlessBackend backend(size.width, size.height, seed);
      bootFailure = BuildApplicationScene(backend.application().scene(), {.debugOverlay = options.debugOverlay});
      ReportBootFailure(bootFailure);
      backend.application().StartScene();
      // The script still runs, so that it can take pictures of the failure.
      const Engine::Backend::QuitSignals quitSignals;
      Engine::Backend::ScriptRunner(backend, options.outDir, ScriptTextures()).Run(lines);
      backend.application().EndRun();
    }
    const bool unstored = LeavesDrawingsUnstored();
    state->Finish();
    return bootFailure || unstored ? 1 : 0;
  } catch (const ScriptError& error) {
    // The run stops where it is: like a process that is killed, it does not save.
    log.ReportBadLine(options.script, error);
    state.reset();
    return 2;
  }
}

}  // namespace Tabula::App
