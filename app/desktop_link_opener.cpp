/*
 * Passes the link to SDL, which answers 0 on success and otherwise leaves the reason in
 * SDL_GetError.
 */
#include "app/desktop_link_opener.h"

#include <SDL.h>

#include "platform/engine/system/log.h"

namespace Tabula::App {

void DesktopLinkOpener::Open(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) == 0)
    Engine::Log::Info("Device: opened " + url);
  else
    Engine::Log::Warning("Device: cannot open " + url + ": " + SDL_GetError());
}

}  // namespace Tabula::App
