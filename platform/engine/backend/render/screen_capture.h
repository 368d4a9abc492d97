#pragma once

#include <SDL.h>

#include <memory>

#include "platform/engine/texture/texture2d.h"

namespace Engine::Backend {

// What the renderer has drawn so far, as an RGB24 texture (rows bottom-up, as textures keep them).
// Throws BackendException when SDL cannot read the pixels back.
std::unique_ptr<Texture2D> CaptureScreen(SDL_Renderer* renderer);

}  // namespace Engine::Backend
