#pragma once

#include <functional>
#include <string>

#include "platform/engine/core/scene.h"
#include "platform/engine/texture/texture2d.h"

namespace Engine::Backend::Script {

// A picture the application lets a script save alone, beside the screen: the line "COMMAND FILE"
// writes it as a PNG file. Parse learns the command from it, and ScriptRunner carries it out.
struct NamedTexture {
  std::string command;
  // The texture as the scene holds it now, or nullptr when there is none.
  std::function<const Texture2D*(const Scene&)> find;
  // What the line fails with when there is none.
  std::string absent;
};

}  // namespace Engine::Backend::Script
