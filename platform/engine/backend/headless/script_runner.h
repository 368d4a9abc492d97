#pragma once

#include <filesystem>
#include <vector>

#include "platform/engine/backend/headless/headless_backend.h"
#include "platform/engine/backend/headless/named_texture.h"
#include "platform/engine/backend/headless/script.h"

namespace Engine::Backend {

// Plays a parsed script on the headless backend. Files the script names are relative to the
// output folder. The script's texture commands are those of `textures`, as it was parsed with.
class ScriptRunner {
 public:
  ScriptRunner(HeadlessBackend& backend, std::filesystem::path outDir, std::vector<Script::NamedTexture> textures = {})
      : backend_(backend), outDir_(std::move(outDir)), textures_(std::move(textures)) {}

  // Runs the lines in order until the last, a quit command, or the application asking to quit.
  // Throws Script::ScriptError for a line that cannot be carried out (an unknown object path, a
  // named texture that is not there, a file that cannot be written); the lines before it have run.
  void Run(const std::vector<Script::Line>& lines);

 private:
  // Each answers false when the run ends.
  bool Execute(const Script::Command& command);
  bool Frames(int count);
  bool WaitFor(double seconds);
  bool Tap(Vector2 position);
  // Taps the centre of the object's frame on the screen, wherever that lies: an object scrolled
  // out of its scroll view is not hit (the tap lands on whatever shows there, or on nothing).
  bool Click(const ObjectPath& path);
  void SaveTexture(const Script::SaveTexture& save) const;
  void Save(const std::filesystem::path& file, const std::vector<std::uint8_t>& png) const;

  HeadlessBackend& backend_;
  std::filesystem::path outDir_;
  std::vector<Script::NamedTexture> textures_;
};

}  // namespace Engine::Backend
