#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

#include "platform/engine/backend/render/draw_list_renderer.h"
#include "platform/engine/backend/render/sdl_handles.h"
#include "platform/engine/core/application.h"
#include "platform/engine/input/input.h"
#include "platform/engine/texture/texture2d.h"

namespace Engine::Backend {

// The application without a window: SDL's software renderer on an offscreen surface of the screen's
// size, the virtual clock, and input set by whoever drives it (the script runner). Each frame brings
// the textures' copies up to date; the screen is painted only when a screenshot asks for it, since
// nobody looks at it otherwise. Identifiers and the wall clock repeat from run to run as well: the
// identifiers follow the sequence of identifierSeed and the date starts at StartDay + StartHour,
// moving with the virtual clock.
class HeadlessBackend {
 public:
  // How long a frame waits, in real time, for answers from worker threads that are due.
  static constexpr std::chrono::milliseconds MaxAnswerWait{5000};
  static constexpr int DefaultWidth = 1080;
  static constexpr int DefaultHeight = 2400;
  static constexpr std::uint64_t IdentifierSeed = 20260101;
  static constexpr std::chrono::sys_days StartDay{std::chrono::year{2026} / 1 / 1};
  static constexpr std::chrono::hours StartHour{9};

  // Sets the engine's screen to width x height. Throws BackendException when SDL fails.
  HeadlessBackend(int width, int height, std::uint64_t identifierSeed = IdentifierSeed);
  ~HeadlessBackend();
  HeadlessBackend(const HeadlessBackend&) = delete;
  HeadlessBackend& operator=(const HeadlessBackend&) = delete;

  Application& application() { return application_; }

  // Input that the next frame, and every frame after it, sees.
  void PointerDown(Vector2 position);
  void PointerMove(Vector2 position);
  void PointerUp();
  // The back key goes down in the next frame only.
  void PressBackKey() { input_.backKeyDown = true; }

  // Answers false once the application has asked to quit.
  bool RunFrame();

  // The screen as the scene looks now, RGB24.
  std::unique_ptr<Texture2D> Screenshot();

 private:
  void ApplyInput();

  SdlSession sdl_;
  SurfaceHandle surface_;
  RendererHandle renderer_;
  DrawListRenderer drawList_;
  Application application_;
  InputState input_;
};

}  // namespace Engine::Backend
