/*
 * Runs the application without a window, on a software renderer drawing into a memory surface,
 * with a virtual clock, seeded identifiers and a simulated date. Pointer calls only edit a pending
 * input state, which the input phase of the next RunFrame hands to the engine. The render phase
 * uploads textures but draws nothing; drawing waits for Screenshot.
 */
#include "platform/engine/backend/headless/headless_backend.h"

#include "platform/engine/backend/render/screen_capture.h"
#include "platform/engine/core/clock.h"
#include "platform/engine/core/time.h"
#include "platform/engine/input/screen.h"
#include "platform/engine/system/date_time.h"
#include "platform/engine/system/guid.h"
#include "platform/engine/system/log.h"
#include "platform/engine/system/pending_answers.h"
#include "platform/engine/system/to_text.h"
#include "platform/engine/ui/draw_list.h"

namespace Engine::Backend {
namespace {

SurfaceHandle CreateScreenSurface(int width, int height) {
  SurfaceHandle surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888));
  if (!surface) ThrowSdlError("Cannot create the offscreen screen");
  return surface;
}

RendererHandle CreateSoftwareRenderer(SDL_Surface* surface) {
  RendererHandle renderer(SDL_CreateSoftwareRenderer(surface));
  if (!renderer) ThrowSdlError("Cannot create the offscreen renderer");
  return renderer;
}

}  // namespace

HeadlessBackend::HeadlessBackend(int width, int height, std::uint64_t identifierSeed)
    : sdl_(0),
      surface_(CreateScreenSurface(width, height)),
      renderer_(CreateSoftwareRenderer(surface_.get())),
      drawList_(renderer_.get(), height),
      application_(std::make_unique<VirtualClock>()) {
  Screen::SetSize(width, height);
  Input::Reset();
  // Both phases capture this, so the backend must stay at one address while the application can
  // call them.
  application_.SetInputPhase([this] { ApplyInput(); });
  application_.SetRenderPhase([this] { drawList_.Upload(UI::BuildDrawList(application_.scene())); });
  Guid::Seed(identifierSeed);
  // The date is a fixed start plus the engine's elapsed time: 90 s into a run it reads 90 s past
  // the starting hour, whatever the machine's date.
  DateTime::SetSource([] {
    const auto elapsed = std::chrono::duration<double>(Time::realtimeSinceStartup());
    return std::chrono::system_clock::time_point(StartDay + StartHour) +
           std::chrono::duration_cast<std::chrono::system_clock::duration>(elapsed);
  });
}

// The date source is global, so it is cleared here rather than left in place after the backend.
HeadlessBackend::~HeadlessBackend() { DateTime::SetSource({}); }

void HeadlessBackend::PointerDown(Vector2 position) {
  input_.pointerPresent = true;
  input_.pointerPressed = true;
  input_.pointerPosition = position;
}

void HeadlessBackend::PointerMove(Vector2 position) {
  input_.pointerPresent = true;
  input_.pointerPosition = position;
}

// The pointer stays present at its last position. A press and release with no frame between them
// leaves no press for the application to see.
void HeadlessBackend::PointerUp() { input_.pointerPressed = false; }

bool HeadlessBackend::RunFrame() {
  application_.RunFrame();
  return !Application::quitRequested();
}

void HeadlessBackend::ApplyInput() {
  const double now = Time::realtimeSinceStartup();
  // Waiting before input begins lets answers due by now arrive in this frame, however fast the
  // workers are. A timeout only logs a warning, so a stuck worker cannot hang the run.
  if (!WaitForDueAnswers(now, MaxAnswerWait))
    Log::Warning("Answers from worker threads due by " + ToText(now) + " s did not arrive within " +
                 ToText(MaxAnswerWait.count() / 1000.0) + " s; the run goes on without waiting for them");
  Input::BeginFrame(input_);
  // Cleared once delivered, so one back key press lasts a single frame.
  input_.backKeyDown = false;
}

std::unique_ptr<Texture2D> HeadlessBackend::Screenshot() {
  drawList_.Render(UI::BuildDrawList(application_.scene()));
  return CaptureScreen(renderer_.get());
}

}  // namespace Engine::Backend
