// Any text as a headless script: its lines, or ScriptError naming the first bad one.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/backend/headless/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The texture command of the application's scripts, as the seed corpus uses it.
  static const std::vector<Engine::Backend::Script::NamedTexture> textures{{"board", nullptr, ""}};
  try {
    Engine::Backend::Script::Parse(std::string_view(reinterpret_cast<const char*>(data), size), textures);
  } catch (const Engine::Backend::Script::ScriptError&) {
  }
  return 0;
}
