/*
 * Carries out parsed commands one after another against the backend, which holds the input and
 * advances the application frame by frame. Pointer and focus commands only change state, and later
 * frames see it; waits, taps, clicks and the back key run frames themselves. A false answer from
 * any step travels up through Execute and ends the run quietly, while a CommandFailure ends it
 * with an error that carries the line number.
 */
#include "platform/engine/backend/headless/script_runner.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/engine/backend/overloaded.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/core/time.h"
#include "platform/engine/ui/layout_frame.h"

namespace Engine::Backend {
namespace {

// Raised inside a command; the runner adds the line number.
class CommandFailure : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace

void ScriptRunner::Run(const std::vector<Script::Line>& lines) {
  for (const auto& line : lines) {
    try {
      if (!Execute(line.command)) return;
    } catch (const CommandFailure& failure) {
      // Only failures raised by the commands themselves get a line number; other exceptions pass
      // through unchanged.
      throw Script::ScriptError(line.number, failure.Message());
    }
  }
}

bool ScriptRunner::Execute(const Script::Command& command) {
  return std::visit(
      Overloaded{
          [&](const Script::Frames& frames) { return Frames(frames.count); },
          [&](const Script::Wait& wait) { return WaitFor(wait.seconds); },
          [&](const Script::Down& down) {
            backend_.PointerDown(down.position);
            return true;
          },
          [&](const Script::Move& move) {
            backend_.PointerMove(move.position);
            return true;
          },
          [&](const Script::Up&) {
            backend_.PointerUp();
            return true;
          },
          [&](const Script::Tap& tap) { return Tap(tap.position); },
          [&](const Script::Click& click) { return Click(click.path); },
          [&](const Script::BackKey&) {
            backend_.PressBackKey();
            // The key is down for the next frame only, so that frame runs here, before a later
            // command can change anything.
            return Frames(1);
          },
          [&](const Script::Focus& focus) {
            Application::SetFocus(focus.hasFocus);
            return true;
          },
          [&](const Script::Screenshot& screenshot) {
            Save(screenshot.file, backend_.Screenshot()->EncodeToPNG());
            return true;
          },
          [&](const Script::SaveTexture& save) {
            SaveTexture(save);
            return true;
          },
          [&](const Script::Quit&) { return false; },
      },
      command);
}

bool ScriptRunner::Frames(int count) {
  for (int frame = 0; frame < count; ++frame)
    if (!backend_.RunFrame()) return false;
  return true;
}

bool ScriptRunner::WaitFor(double seconds) {
  // Frame n runs at exactly n/60 s; the slack only absorbs the rounding of the sum.
  const double until = Time::realtimeSinceStartup() + seconds - 1e-9;
  // Starting at 0 s, a wait of 0.05 ends once the clock shows 3/60 s. A wait of 0 runs no frame,
  // since the clock is already past the limit.
  while (Time::realtimeSinceStartup() < until)
    if (!backend_.RunFrame()) return false;
  return true;
}

bool ScriptRunner::Tap(Vector2 position) {
  backend_.PointerDown(position);
  // The application sees input only when a frame runs; without one between down and up, the press
  // would be over before any frame saw it.
  if (!Frames(1)) return false;
  backend_.PointerUp();
  return Frames(1);
}

bool ScriptRunner::Click(const ObjectPath& path) {
  const GameObject* object = path.Find(backend_.application().scene());
  if (!object) throw CommandFailure("no active object at the path \"" + path.text() + "\"");
  // The frame is read before the tap runs any frames, so the point is where the object lies now: a
  // rect at (100, 200) of size 50 x 20 gives (125, 210).
  const Rect rect = UI::FrameOf(*object).ScreenRect();
  return Tap({rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f});
}

void ScriptRunner::SaveTexture(const Script::SaveTexture& save) const {
  const auto named = std::ranges::find(textures_, save.command, &Script::NamedTexture::command);
  if (named == textures_.end()) throw CommandFailure("no texture is named \"" + save.command + "\"");
  const Texture2D* texture = named->find(backend_.application().scene());
  if (!texture) throw CommandFailure(named->absent);
  Save(save.file, texture->EncodeToPNG());
}

void ScriptRunner::Save(const std::filesystem::path& file, const std::vector<std::uint8_t>& png) const {
  const auto path = outDir_ / file;
  std::error_code ignored;
  // An error here can be ignored, because a folder that is still missing makes opening the file
  // fail, and the check at the end reports that.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // Closing writes out what is still buffered, so it comes before the check; a write that fails
  // only then is noticed too.
  out.close();
  if (!out) throw CommandFailure("cannot write " + path.string() + ": " + std::strerror(errno));
}

}  // namespace Engine::Backend
