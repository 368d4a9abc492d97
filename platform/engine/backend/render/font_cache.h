#pragma once

#include <SDL_ttf.h>

#include <map>
#include <string>

#include "platform/engine/backend/render/sdl_handles.h"

namespace Engine::Backend {

// One typeface at every pixel size asked for, each opened on first use. SDL_ttf must be started.
class FontCache {
 public:
  static constexpr const char* DefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

  explicit FontCache(std::string path = DefaultFontPath) : path_(std::move(path)) {}

  // nullptr when the font file cannot be opened; the log says why, once.
  TTF_Font* Get(int pixelSize);

 private:
  std::string path_;
  std::map<int, FontHandle> fonts_;
  bool failureReported_ = false;
};

}  // namespace Engine::Backend
