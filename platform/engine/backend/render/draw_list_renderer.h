#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/backend/render/font_cache.h"
#include "platform/engine/backend/render/sdl_handles.h"
#include "platform/engine/backend/render/text_cache.h"
#include "platform/engine/backend/render/texture_cache.h"
#include "platform/engine/backend/render/vertical_flip.h"
#include "platform/engine/ui/draw_command.h"

namespace Engine::Backend {

// Paints the user interface's draw list with an SDL renderer: the one rendering path of the window
// and of the headless backend. Rectangles, textures and labels all become one textured quad each
// (a plain rectangle is a white pixel stretched and tinted), drawn turned about the command's pivot,
// with the outline's four shifted copies behind, alpha blended, each cut to its command's clip (a
// command with an empty clip is skipped). The renderer's drawing area is
// screenHeight pixels high, in the screen's own pixels.
class DrawListRenderer {
 public:
  DrawListRenderer(SDL_Renderer* renderer, int screenHeight, std::string fontPath = FontCache::DefaultFontPath);

  // Brings the SDL copies of the list's textures up to date without drawing anything.
  void Upload(const std::vector<UI::DrawCommand>& commands);
  // Clears to black and draws the list back to front; presenting is the caller's.
  void Render(const std::vector<UI::DrawCommand>& commands);

  const TextureCache& textures() const { return textures_; }
  const TextCache& texts() const { return texts_; }

 private:
  struct Quad {
    SDL_Texture* texture = nullptr;
    std::optional<SDL_Rect> source;
    Rect rect;
  };

  std::optional<Quad> QuadFor(const UI::DrawCommand& command);
  std::optional<Quad> TextQuad(const UI::TextFill& text, const Rect& area);
  void Draw(const UI::DrawCommand& command);
  // clip is in SDL's coordinates.
  void DrawQuad(const Quad& quad, Vector2 offset, const UI::DrawCommand& command, Color color,
                const std::optional<SDL_FRect>& clip);
  // An upright copy cut to clip; everything in SDL's coordinates.
  void DrawCut(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& target, const SDL_FRect& clip);

  SDL_Renderer* renderer_;
  VerticalFlip flip_;
  TextureHandle whitePixel_;
  TextureCache textures_;
  FontCache fonts_;
  TextCache texts_;
};

}  // namespace Engine::Backend
