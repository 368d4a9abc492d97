#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>
#include <string>

#include "platform/engine/system/exceptions.h"

// Owning handles for the SDL objects the backends create, and the error they raise.
namespace Engine::Backend {

class BackendException : public Exception {
 public:
  using Exception::Exception;
};

// Raises BackendException with what SDL says went wrong last.
[[noreturn]] inline void ThrowSdlError(const std::string& what) {
  throw BackendException(what + ": " + SDL_GetError());
}

struct SdlDeleter {
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
  void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
  void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
  void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};

using WindowHandle = std::unique_ptr<SDL_Window, SdlDeleter>;
using RendererHandle = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using TextureHandle = std::unique_ptr<SDL_Texture, SdlDeleter>;
using SurfaceHandle = std::unique_ptr<SDL_Surface, SdlDeleter>;
using FontHandle = std::unique_ptr<TTF_Font, SdlDeleter>;

// SDL (with the given subsystems) and SDL_ttf, for as long as it lives.
class SdlSession {
 public:
  explicit SdlSession(Uint32 subsystems) {
    // SIGINT and SIGTERM are the application's (QuitSignals): they end the run as a quit does.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(subsystems) != 0) ThrowSdlError("Cannot start SDL");
    if (TTF_Init() != 0) {
      SDL_Quit();
      ThrowSdlError("Cannot start SDL_ttf");
    }
  }
  ~SdlSession() {
    TTF_Quit();
    SDL_Quit();
  }
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
};

}  // namespace Engine::Backend
