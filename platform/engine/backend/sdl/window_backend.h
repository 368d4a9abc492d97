#pragma once

#include <SDL.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/backend/render/draw_list_renderer.h"
#include "platform/engine/backend/render/sdl_handles.h"
#include "platform/engine/backend/sdl/frame_stats.h"
#include "platform/engine/backend/sdl/window_input.h"
#include "platform/engine/core/application.h"

namespace Engine::Backend {

// The application in a desktop window that plays a phone screen of width x height pixels: the
// window is shrunk to fit a smaller desktop (and may be resized) while the screen keeps its size,
// the real clock holds 60 frames a second, and the window's focus is the application's focus.
class WindowBackend {
 public:
  static constexpr int DefaultWidth = 540;
  static constexpr int DefaultHeight = 1200;

  // Opens the window, titled `title`, and sets the engine's screen. Throws BackendException when
  // SDL fails.
  WindowBackend(const std::string& title, int width, int height);

  Application& application() { return application_; }

  // From the next frame on, how long each frame works goes to the file (see FrameStats). Throws
  // BackendException when the file cannot be written.
  void RecordFrameStats(const std::filesystem::path& file) { frameStats_ = std::make_unique<FrameStats>(file); }

  // Frames until the window is closed or the application asks to quit.
  void Run();

 private:
  void PumpEvents();
  void Render();

  SdlSession sdl_;
  WindowHandle window_;
  RendererHandle renderer_;
  DrawListRenderer drawList_;
  Application application_;
  WindowInput input_;
  // Events taken from SDL that wait for a later frame, oldest first.
  std::deque<SDL_Event> backlog_;
  bool closed_ = false;
  std::unique_ptr<FrameStats> frameStats_;
};

}  // namespace Engine::Backend
