#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/engine/backend/headless/named_texture.h"
#include "platform/engine/backend/headless/object_path.h"
#include "platform/engine/system/exceptions.h"
#include "platform/engine/system/vector.h"

// The headless driver's script: one command a line. A '#' that starts a line, or follows a blank
// and is not a child number such as "#1", starts a comment that runs to the end of the line.
namespace Engine::Backend::Script {

// Commands compare equal field by field.
struct Frames { int count = 0; bool operator==(const Frames&) const = default; };
struct Wait { double seconds = 0.0; bool operator==(const Wait&) const = default; };
struct Down { Vector2 position; bool operator==(const Down&) const = default; };
struct Move { Vector2 position; bool operator==(const Move&) const = default; };
struct Up { bool operator==(const Up&) const = default; };
struct Tap { Vector2 position; bool operator==(const Tap&) const = default; };
struct Click { ObjectPath path; bool operator==(const Click&) const = default; };
struct BackKey { bool operator==(const BackKey&) const = default; };
struct Focus { bool hasFocus = false; bool operator==(const Focus&) const = default; };
struct Screenshot { std::string file; bool operator==(const Screenshot&) const = default; };
// The texture that the application offers under the command's name (see NamedTexture).
struct SaveTexture {
  std::string command;
  std::string file;
  bool operator==(const SaveTexture&) const = default;
};
struct Quit { bool operator==(const Quit&) const = default; };

using Command = std::variant<Frames, Wait, Down, Move, Up, Tap, Click, BackKey, Focus, Screenshot, SaveTexture, Quit>;

struct Line {
  int number = 0;  // from 1
  Command command;
};

// A line that cannot be run; the message names the line.
class ScriptError : public Exception {
 public:
  ScriptError(int line, const std::string& detail)
      : Exception("line " + std::to_string(line) + ": " + detail), line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

// Every command of the text, blank and comment lines left out, the commands of `textures` among
// them. Throws ScriptError for the first bad line, before anything runs.
std::vector<Line> Parse(std::string_view text, const std::vector<NamedTexture>& textures = {});

}  // namespace Engine::Backend::Script
