#pragma once

#include <SDL.h>

#include <compare>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_set>

#include "platform/engine/backend/render/font_cache.h"
#include "platform/engine/backend/render/sdl_handles.h"

namespace Engine::Backend {

enum class LineAlignment { Left, Center, Right };

// What decides a label's pixels. The colour is not part of it: labels are rendered white and
// tinted when drawn, so one texture serves a label in any colour and its outline.
struct TextKey {
  std::string text;
  int pixelSize = 0;
  // Lines break at this width in pixels; 0 breaks only at line feeds.
  int wrapWidth = 0;
  LineAlignment alignment = LineAlignment::Left;

  auto operator<=>(const TextKey&) const = default;
};

struct RenderedText {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
};

// Rendered labels, kept while they are drawn and dropped once unused for MaxIdleFrames frames.
class TextCache {
 public:
  static constexpr std::uint64_t MaxIdleFrames = 120;
  // Longer text is refused: the font library's line breaking slows down without end on long
  // text and fails beyond a few megabytes. A screen holds far fewer characters than this.
  static constexpr std::size_t MaxTextBytes = 8192;

  TextCache(SDL_Renderer* renderer, FontCache& fonts) : renderer_(renderer), fonts_(fonts) {}

  // A texture of white text with coverage in its alpha; no texture for empty text, text of more
  // than MaxTextBytes, or when the text cannot be rendered (the log says why, once per label).
  RenderedText Get(const TextKey& key);
  void EndFrame();

  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    TextureHandle texture;
    RenderedText rendered;
    std::uint64_t lastUsedFrame = 0;
  };

  Entry Render(const TextKey& key);

  SDL_Renderer* renderer_;
  FontCache& fonts_;
  std::map<TextKey, Entry> entries_;
  // Text refused for its length, by hash: the text itself is not worth keeping.
  std::unordered_set<std::size_t> refused_;
  std::uint64_t frame_ = 0;
};

}  // namespace Engine::Backend
