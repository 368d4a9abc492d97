#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "platform/engine/core/clock.h"
#include "platform/engine/core/scene.h"

namespace Engine {

// The frame loop. One frame: take the clock's time (the frame begins for the streams too), apply
// input, Update every active component in tree order, run the reactive per-frame work (timers,
// per-frame streams, the main-thread dispatcher), process the destroy queue, LateUpdate (layouts
// settle on what is left), render, then give back a little of the room that deleted values left in the
// preferences store's file. Engine::Time and the streams' delays read the clock it is given.
class Application {
 public:
  using Phase = std::function<void()>;

  explicit Application(std::unique_ptr<IClock> clock);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  Scene& scene() { return scene_; }

  void SetInputPhase(Phase phase) { inputPhase_ = std::move(phase); }
  void SetRenderPhase(Phase phase) { renderPhase_ = std::move(phase); }

  // Once the scene is built, before the first frame: everything active starts, then destructions
  // and layouts settle, so that the first frame, and whoever looks before it, sees the scene ready.
  void StartScene();
  void RunFrame();
  void RunFrames(int count);
  // The run ends well (the window closed, a quit was asked for, the script is done): the active
  // components hear OnApplicationQuit while everything is still there. Once; later calls do nothing.
  void EndRun();

  // Application focus as the platform reports it; reaches the focus-change stream at once.
  static void SetFocus(bool hasFocus);

  static int targetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);
  // Asks the frame loop to stop after the frame under way. Safe from any thread and from a signal handler.
  static void Quit();
  static bool quitRequested();

  // The folder of the application's own files, set once at start; empty until then.
  static void SetPersistentDataPath(std::filesystem::path folder);
  static std::filesystem::path persistentDataPath();

 private:
  void ReclaimStoreRoom();

  std::unique_ptr<IClock> clock_;
  Scene scene_;
  Phase inputPhase_;
  Phase renderPhase_;
  bool ended_ = false;
  bool reclaimFailed_ = false;
};

}  // namespace Engine
