/*
 * Turns labels into white textures and keeps them by text, size, wrap width and alignment. Get
 * looks a label up and has Render make it on a miss, and EndFrame drops the idle ones and advances
 * the frame count that Get stamps on entries. The returned texture belongs to the cache.
 */
#include "platform/engine/backend/render/text_cache.h"

#include <SDL_ttf.h>

#include <functional>

#include "platform/engine/backend/render/line_breaks.h"
#include "platform/engine/system/log.h"

namespace Engine::Backend {
namespace {

int WrappedAlign(LineAlignment alignment) {
  switch (alignment) {
    case LineAlignment::Left: return TTF_WRAPPED_ALIGN_LEFT;
    case LineAlignment::Center: return TTF_WRAPPED_ALIGN_CENTER;
    case LineAlignment::Right: return TTF_WRAPPED_ALIGN_RIGHT;
  }
  return TTF_WRAPPED_ALIGN_LEFT;
}

}  // namespace

RenderedText TextCache::Get(const TextKey& key) {
  if (key.text.empty() || key.pixelSize <= 0) return {};
  if (key.text.size() > MaxTextBytes) {
    // The insert succeeds only for a hash not seen before, so a label asked for in every frame is
    // logged once.
    if (refused_.insert(std::hash<std::string>{}(key.text)).second)
      Log::Error("Cannot render a label of " + std::to_string(key.text.size()) + " bytes: labels hold at most " +
                 std::to_string(MaxTextBytes));
    return {};
  }
  auto found = entries_.find(key);
  // A failed render is stored too, as an entry without a texture, so it is not tried again while
  // the label stays in use.
  if (found == entries_.end()) found = entries_.emplace(key, Render(key)).first;
  found->second.lastUsedFrame = frame_;
  return found->second.rendered;
}

TextCache::Entry TextCache::Render(const TextKey& key) {
  Entry entry;
  TTF_Font* font = fonts_.Get(key.pixelSize);
  if (!font) return entry;
  // The font is shared by labels of one size, so its alignment has to be set before each render.
  TTF_SetFontWrappedAlign(font, WrappedAlign(key.alignment));
  // Our own breaks first, so that a path breaks between folders; SDL_ttf's own wrapping then only
  // cuts a word wider than the whole label.
  const auto measure = [font](std::string_view line) {
    int width = 0;
    const std::string copy(line);
    // A line that cannot be measured counts as zero wide and so forces no break.
    return TTF_SizeUTF8(font, copy.c_str(), &width, nullptr) == 0 ? width : 0;
  };
  const std::string text = key.wrapWidth <= 0 ? key.text : BreakLines(key.text, key.wrapWidth, measure);
  const SurfaceHandle surface(TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                              static_cast<Uint32>(key.wrapWidth)));
  if (surface) entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
  if (!entry.texture) {
    Log::Warning("Cannot render the label \"" + key.text + "\": " + SDL_GetError());
    return entry;
  }
  SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
  // The plain pointer stays valid when the entry moves into the map, because moving the handle
  // does not move the texture.
  entry.rendered = {entry.texture.get(), surface->w, surface->h};
  return entry;
}

void TextCache::EndFrame() {
  // A label last used in frame 10 goes at the end of frame 130.
  std::erase_if(entries_, [this](const auto& item) { return frame_ - item.second.lastUsedFrame >= MaxIdleFrames; });
  ++frame_;
}

}  // namespace Engine::Backend
