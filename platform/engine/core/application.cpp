#include "platform/engine/core/application.h"

#include <atomic>

#include "platform/engine/core/time.h"
#include "platform/engine/preferences/preferences.h"
#include "platform/engine/system/log.h"
#include "platform/reactive/application_focus.h"
#include "platform/reactive/frame_scheduler.h"

namespace Engine {
namespace {

std::atomic<int> targetRate{60};
std::atomic<bool> quitFlag{false};
static_assert(std::atomic<bool>::is_always_lock_free, "Quit is called from signal handlers");

// A bounded step of giving back the room of deleted values, so that the work of a large delete spreads
// over frames.
constexpr std::size_t ReclaimBytesPerFrame = 1 << 20;

std::filesystem::path& DataPath() {
  static std::filesystem::path folder;
  return folder;
}

}  // namespace

Application::Application(std::unique_ptr<IClock> clock) : clock_(std::move(clock)) {
  Time::Reset();
  Rx::FrameScheduler::Instance().Reset();
  // Stamps and delays read one clock, the moment they are taken.
  const auto now = [clock = clock_.get()] { return clock->Now(); };
  Time::SetClock(now, clock_->KeepsWallTime());
  Rx::FrameScheduler::Instance().SetClock(now);
  // The flag outlives an application, so a quit asked of an earlier one would otherwise end this
  // one too.
  quitFlag = false;
}

Application::~Application() {
  // The scene goes first, while the scheduler and the clock are still in place for whatever runs
  // during destruction.
  scene_.DestroyAll();
  Rx::FrameScheduler::Instance().Reset();
  // The installed function holds a plain pointer to the clock, which is freed with the members
  // right after this body.
  Time::SetClock({});
}

void Application::RunFrame() {
  const FrameTick tick = clock_->NextFrame(targetRate);
  Time::BeginFrame(tick.now, tick.delta);
  Rx::FrameScheduler::Instance().BeginFrame(tick.now);
  if (inputPhase_) inputPhase_();
  scene_.Update();
  Rx::FrameScheduler::Instance().RunFrame();
  scene_.ProcessDestroyQueue();
  scene_.LateUpdate();
  if (renderPhase_) renderPhase_();
  ReclaimStoreRoom();
}

// After the frame is shown, so that the work falls between the user's actions rather than in them.
void Application::ReclaimStoreRoom() {
  if (reclaimFailed_ || !Preferences::IsOpen()) return;
  try {
    Preferences::ReclaimSpace(ReclaimBytesPerFrame);
  } catch (const std::exception& error) {
    // The store works on without it; the next run tries again.
    reclaimFailed_ = true;
    Log::Warning(std::string("Preferences: the room of deleted values is not given back: ") + error.what());
  }
}

void Application::StartScene() {
  scene_.Start();
  scene_.ProcessDestroyQueue();
  scene_.LateUpdate();
}

void Application::RunFrames(int count) {
  for (int frame = 0; frame < count; ++frame) RunFrame();
}

void Application::EndRun() {
  if (ended_) return;
  // Set before the hooks run, so a hook that calls EndRun again returns at once.
  ended_ = true;
  scene_.ApplicationQuit();
}

void Application::SetFocus(bool hasFocus) { Rx::ApplicationFocus::Raise(hasFocus); }

int Application::targetFrameRate() { return targetRate; }
void Application::SetTargetFrameRate(int framesPerSecond) { targetRate = framesPerSecond; }
void Application::Quit() { quitFlag = true; }
bool Application::quitRequested() { return quitFlag; }

void Application::SetPersistentDataPath(std::filesystem::path folder) { DataPath() = std::move(folder); }
std::filesystem::path Application::persistentDataPath() { return DataPath(); }

}  // namespace Engine
