/*
 * Runs the application in an SDL window. The constructor opens the window and its renderer and
 * hooks PumpEvents and Render into the application's frame, which Run repeats until the window is
 * closed or a quit is requested. Events pass through a backlog that carries over what the input
 * does not take in this frame.
 */
#include "platform/engine/backend/sdl/window_backend.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/backend/sdl/video_driver.h"
#include "platform/engine/core/clock.h"
#include "platform/engine/input/screen.h"
#include "platform/engine/ui/draw_list.h"

namespace Engine::Backend {
namespace {

// Room left for the window's frame and title when the screen has to shrink to fit the desktop.
constexpr double DesktopMargin = 0.95;

WindowHandle OpenWindow(const std::string& title, int width, int height) {
  RequireVisibleVideoDriver(SDL_GetCurrentVideoDriver());
  // Before the window exists: SDL reads these when it sets up its video and its textures.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  double scale = 1.0;
  if (SDL_Rect desktop; SDL_GetDisplayUsableBounds(0, &desktop) == 0 && desktop.w > 0 && desktop.h > 0) {
    // A 1000 by 2000 screen on a 1900 by 1000 desktop gives a fit of 0.5 and a scale of 0.475, so
    // the window opens at 475 by 950. A screen that fits keeps its size.
    const double fit = std::min(static_cast<double>(desktop.w) / width, static_cast<double>(desktop.h) / height);
    if (fit < 1.0) scale = fit * DesktopMargin;
  }
  WindowHandle window(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       static_cast<int>(std::lround(width * scale)),
                                       static_cast<int>(std::lround(height * scale)), SDL_WINDOW_RESIZABLE));
  if (!window) ThrowSdlError("Cannot open the window");
  return window;
}

RendererHandle CreateRenderer(SDL_Window* window, int width, int height) {
  RendererHandle renderer(SDL_CreateRenderer(window, -1, 0));
  if (!renderer) ThrowSdlError("Cannot create the window's renderer");
  // Drawing stays in the screen's own pixels whatever the window's size; SDL scales the result and
  // keeps its proportions.
  if (SDL_RenderSetLogicalSize(renderer.get(), width, height) != 0) ThrowSdlError("Cannot size the window's screen");
  return renderer;
}

}  // namespace

// Each step needs the one before: SDL must run before the window opens, the renderer needs the
// window and the draw list needs the renderer. Members are initialised in the order the class
// declares them, so that order must match.
WindowBackend::WindowBackend(const std::string& title, int width, int height)
    : sdl_(SDL_INIT_VIDEO | SDL_INIT_EVENTS),
      window_(OpenWindow(title, width, height)),
      renderer_(CreateRenderer(window_.get(), width, height)),
      drawList_(renderer_.get(), height),
      application_(std::make_unique<RealClock>()),
      input_(width, height) {
  Screen::SetSize(width, height);
  Input::Reset();
  // Both phases capture this, so the backend must stay at its address while the application can
  // run frames.
  application_.SetInputPhase([this] { PumpEvents(); });
  application_.SetRenderPhase([this] { Render(); });
}

void WindowBackend::Run() {
  while (!closed_ && !Application::quitRequested()) application_.RunFrame();
}

void WindowBackend::PumpEvents() {
  if (frameStats_) frameStats_->BeginFrame();
  // SDL's queue is emptied behind the events left from earlier frames, so older ones are handled
  // first.
  for (SDL_Event event; SDL_PollEvent(&event) != 0;) backlog_.push_back(event);
  while (!backlog_.empty()) {
    const SDL_Event& event = backlog_.front();
    if (event.type == SDL_QUIT) {
      // The current frame still runs to its end; Run looks at the flag before starting the next
      // one.
      closed_ = true;
    } else if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                                                 event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)) {
      Application::SetFocus(event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
    } else if (!input_.Take(event)) {
      break;  // the rest keeps its order for the next frame
    }
    backlog_.pop_front();
  }
  // Reached in every frame, even without events, so the input state moves on each time.
  Input::BeginFrame(input_.BeginFrame());
}

void WindowBackend::Render() {
  drawList_.Render(UI::BuildDrawList(application_.scene()));
  SDL_RenderPresent(renderer_.get());
  // Comes after presenting, so that the measured time includes it.
  if (frameStats_) frameStats_->EndFrame();
}

}  // namespace Engine::Backend
