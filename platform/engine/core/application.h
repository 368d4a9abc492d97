#pragma once

#include <functional>
#include <memory>

#include "platform/engine/core/clock.h"
#include "platform/engine/core/scene.h"

namespace Engine {

// The frame loop. One frame: take the clock's time (the frame begins for the streams too), apply
// input, Update every active component in tree order, run the reactive per-frame work (timers,
// per-frame streams, the main-thread dispatcher), process the destroy queue, LateUpdate (layouts
// settle on what is left), render. Engine::Time and the streams' delays read the clock it is given.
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

  // Application focus as the platform reports it; reaches the focus-change stream at once.
  static void SetFocus(bool hasFocus);

  static int targetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);
  static void Quit();
  static bool quitRequested();

 private:
  std::unique_ptr<IClock> clock_;
  Scene scene_;
  Phase inputPhase_;
  Phase renderPhase_;
};

}  // namespace Engine
