/*
 * Opens the typeface once for each pixel size and keeps it open in a map; callers borrow a pointer
 * that the cache owns.
 */
#include "platform/engine/backend/render/font_cache.h"

#include "platform/engine/system/log.h"

namespace Engine::Backend {

TTF_Font* FontCache::Get(int pixelSize) {
  if (auto found = fonts_.find(pixelSize); found != fonts_.end()) return found->second.get();
  FontHandle font(TTF_OpenFont(path_.c_str(), pixelSize));
  if (!font) {
    if (!failureReported_) Log::Error("Cannot open the font " + path_ + ": " + TTF_GetError() + "; labels stay blank");
    failureReported_ = true;
    // Nothing is stored on failure, so the next call tries the file again.
    return nullptr;
  }
  return fonts_.emplace(pixelSize, std::move(font)).first->second.get();
}

}  // namespace Engine::Backend
