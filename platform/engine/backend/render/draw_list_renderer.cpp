#include "platform/engine/backend/render/draw_list_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <variant>

#include "platform/engine/backend/overloaded.h"

namespace Engine::Backend {
namespace {

struct AnchorFractions {
  float horizontal;  // 0 left, 1 right
  float vertical;    // 0 bottom, 1 top
};

AnchorFractions Fractions(UI::TextAnchor anchor) {
  const int index = static_cast<int>(anchor);
  constexpr std::array<float, 3> across{0.0f, 0.5f, 1.0f};
  constexpr std::array<float, 3> down{1.0f, 0.5f, 0.0f};
  return {across[static_cast<std::size_t>(index % 3)], down[static_cast<std::size_t>(index / 3)]};
}

LineAlignment LineAlignmentOf(float horizontal) {
  if (horizontal == 0.0f) return LineAlignment::Left;
  return horizontal == 1.0f ? LineAlignment::Right : LineAlignment::Center;
}

// The part of a texture that uv (0..1, origin bottom left) covers, in SDL's texel coordinates.
SDL_Rect SourceRect(const Rect& uv, int width, int height) {
  const Rect texels{uv.x * static_cast<float>(width), uv.y * static_cast<float>(height),
                    uv.width * static_cast<float>(width), uv.height * static_cast<float>(height)};
  const SDL_FRect flipped = VerticalFlip(height).ToTopLeft(texels);
  const int left = static_cast<int>(std::lround(flipped.x));
  const int top = static_cast<int>(std::lround(flipped.y));
  return {left, top, static_cast<int>(std::lround(flipped.x + flipped.w)) - left,
          static_cast<int>(std::lround(flipped.y + flipped.h)) - top};
}

SDL_Rect WholeTexture(SDL_Texture* texture) {
  SDL_Rect whole{0, 0, 0, 0};
  SDL_QueryTexture(texture, nullptr, nullptr, &whole.w, &whole.h);
  return whole;
}

SDL_Rect PixelRect(const SDL_FRect& area) {
  const int left = static_cast<int>(std::lround(area.x));
  const int top = static_cast<int>(std::lround(area.y));
  return {left, top, static_cast<int>(std::lround(area.x + area.w)) - left,
          static_cast<int>(std::lround(area.y + area.h)) - top};
}

bool Inside(const SDL_FRect& target, const SDL_FRect& clip) {
  return target.x >= clip.x && target.y >= clip.y && target.x + target.w <= clip.x + clip.w &&
         target.y + target.h <= clip.y + clip.h;
}

// Part of an upright copy along one axis: source texels first .. first + count shown over the
// target from start, length long.
struct Piece {
  int first;
  int count;
  float start;
  float length;
};

// What shows of a copy along one axis between from and to (target coordinates): the whole texels
// as one piece, and each texel that an edge cuts as a piece of its own, since one texel stretched
// over the part of it that shows is still exact.
std::vector<Piece> VisiblePieces(float targetStart, float targetLength, int sourceStart, int sourceLength, float from,
                                 float to) {
  const float texelsPerPixel = static_cast<float>(sourceLength) / targetLength;
  const auto sourceFirst = static_cast<float>(sourceStart);
  const auto sourceEnd = static_cast<float>(sourceStart + sourceLength);
  const float a = std::clamp(sourceFirst + (from - targetStart) * texelsPerPixel, sourceFirst, sourceEnd);
  const float b = std::clamp(sourceFirst + (to - targetStart) * texelsPerPixel, sourceFirst, sourceEnd);
  std::vector<Piece> pieces;
  // Whole-pixel edges, so that neighbouring pieces neither overlap nor leave a seam.
  const auto add = [&](float firstTexel, float count, float fromTexel, float toTexel) {
    const float start = std::round(targetStart + (fromTexel - sourceFirst) / texelsPerPixel);
    const float end = std::round(targetStart + (toTexel - sourceFirst) / texelsPerPixel);
    if (count >= 1.0f && end > start)
      pieces.push_back({static_cast<int>(firstTexel), static_cast<int>(count), start, end - start});
  };
  const float wholeFrom = std::ceil(a);
  const float wholeTo = std::floor(b);
  if (wholeFrom > wholeTo) {
    add(std::floor(a), 1.0f, a, b);
    return pieces;
  }
  if (a < wholeFrom) add(wholeFrom - 1.0f, 1.0f, a, wholeFrom);
  add(wholeFrom, wholeTo - wholeFrom, wholeFrom, wholeTo);
  if (b > wholeTo) add(wholeTo, 1.0f, wholeTo, b);
  return pieces;
}

}  // namespace

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, int screenHeight, std::string fontPath)
    : renderer_(renderer),
      flip_(screenHeight),
      whitePixel_(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1)),
      textures_(renderer),
      fonts_(std::move(fontPath)),
      texts_(renderer, fonts_) {
  if (!whitePixel_) ThrowSdlError("Cannot create a texture");
  constexpr std::uint32_t white = 0xffffffffu;
  SDL_UpdateTexture(whitePixel_.get(), nullptr, &white, sizeof white);
  SDL_SetTextureBlendMode(whitePixel_.get(), SDL_BLENDMODE_BLEND);
}

void DrawListRenderer::Upload(const std::vector<UI::DrawCommand>& commands) {
  for (const auto& command : commands)
    if (const auto* fill = std::get_if<UI::TextureFill>(&command.content)) textures_.Get(fill->texture);
  textures_.EndFrame();
}

void DrawListRenderer::Render(const std::vector<UI::DrawCommand>& commands) {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  for (const auto& command : commands) Draw(command);
  textures_.EndFrame();
  texts_.EndFrame();
}

void DrawListRenderer::Draw(const UI::DrawCommand& command) {
  if (command.rect.width <= 0.0f || command.rect.height <= 0.0f) return;
  if (command.clip && (command.clip->width <= 0.0f || command.clip->height <= 0.0f)) return;
  const auto quad = QuadFor(command);
  if (!quad) return;
  const std::optional<SDL_FRect> clip = command.clip ? std::optional(flip_.ToTopLeft(*command.clip)) : std::nullopt;
  if (command.outline) {
    const Vector2 d = command.outline->distance;
    for (const Vector2 offset : {Vector2{d.x, d.y}, Vector2{d.x, -d.y}, Vector2{-d.x, d.y}, Vector2{-d.x, -d.y}})
      DrawQuad(*quad, offset, command, command.outline->color, clip);
  }
  DrawQuad(*quad, {}, command, command.color, clip);
}

std::optional<DrawListRenderer::Quad> DrawListRenderer::QuadFor(const UI::DrawCommand& command) {
  return std::visit(
      Overloaded{
          [&](const UI::SolidFill&) -> std::optional<Quad> {
            return Quad{whitePixel_.get(), std::nullopt, command.rect};
          },
          [&](const UI::TextureFill& fill) -> std::optional<Quad> {
            SDL_Texture* texture = textures_.Get(fill.texture);
            if (!texture) return std::nullopt;
            return Quad{texture, SourceRect(fill.uvRect, fill.texture->width(), fill.texture->height()), command.rect};
          },
          [&](const UI::TextFill& text) { return TextQuad(text, command.rect); },
      },
      command.content);
}

std::optional<DrawListRenderer::Quad> DrawListRenderer::TextQuad(const UI::TextFill& text, const Rect& area) {
  const AnchorFractions anchor = Fractions(text.alignment);
  const TextKey key{text.text, static_cast<int>(std::lround(text.fontSizePixels)),
                    text.wrap ? std::max(1, static_cast<int>(area.width)) : 0, LineAlignmentOf(anchor.horizontal)};
  const RenderedText rendered = texts_.Get(key);
  if (!rendered.texture) return std::nullopt;
  const auto width = static_cast<float>(rendered.width);
  const auto height = static_cast<float>(rendered.height);
  // Whole pixels keep the glyphs as crisp as they were rendered.
  const float x = std::round(area.x + (area.width - width) * anchor.horizontal);
  const float y = std::round(area.y + (area.height - height) * anchor.vertical);
  return Quad{rendered.texture, std::nullopt, Rect{x, y, width, height}};
}

void DrawListRenderer::DrawQuad(const Quad& quad, Vector2 offset, const UI::DrawCommand& command, Color color,
                                const std::optional<SDL_FRect>& clip) {
  const Color32 tint(color);
  if (tint.a == 0) return;
  const SDL_Rect source = quad.source ? *quad.source : WholeTexture(quad.texture);
  const SDL_FRect target =
      flip_.ToTopLeft(Rect{quad.rect.x + offset.x, quad.rect.y + offset.y, quad.rect.width, quad.rect.height});
  SDL_SetTextureColorMod(quad.texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(quad.texture, tint.a);
  if (command.rotation == 0.0f) {
    if (clip && !Inside(target, *clip))
      DrawCut(quad.texture, source, target, *clip);
    else
      SDL_RenderCopyF(renderer_, quad.texture, &source, &target);
    return;
  }
  // Shifted copies turn about the graphic's own pivot, as if the shift were part of its shape.
  const SDL_FPoint pivot = flip_.ToTopLeft(command.pivot);
  const SDL_FPoint center{pivot.x - target.x, pivot.y - target.y};
  // A turned copy is made whole first and then laid on the screen, so SDL's clip cuts it exactly.
  if (clip) {
    const SDL_Rect pixels = PixelRect(*clip);
    if (pixels.w <= 0 || pixels.h <= 0) return;
    SDL_RenderSetClipRect(renderer_, &pixels);
  }
  // The engine turns counter-clockwise with y up; SDL turns clockwise with y down: the same on screen.
  SDL_RenderCopyExF(renderer_, quad.texture, &source, &target, -static_cast<double>(command.rotation), &center,
                    SDL_FLIP_NONE);
  if (clip) SDL_RenderSetClipRect(renderer_, nullptr);
}

// SDL's clip rectangle is not used for upright copies: on the software renderer it rounds a scaled
// copy's visible source to whole texels and drops any part under half a texel, which loses
// stretched fills altogether.
void DrawListRenderer::DrawCut(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& target,
                               const SDL_FRect& clip) {
  const float left = std::max(target.x, clip.x);
  const float right = std::min(target.x + target.w, clip.x + clip.w);
  const float top = std::max(target.y, clip.y);
  const float bottom = std::min(target.y + target.h, clip.y + clip.h);
  if (right <= left || bottom <= top) return;
  const auto across = VisiblePieces(target.x, target.w, source.x, source.w, left, right);
  const auto down = VisiblePieces(target.y, target.h, source.y, source.h, top, bottom);
  for (const Piece& row : down)
    for (const Piece& column : across) {
      const SDL_Rect part{column.first, row.first, column.count, row.count};
      const SDL_FRect area{column.start, row.start, column.length, row.length};
      SDL_RenderCopyF(renderer_, texture, &part, &area);
    }
}

}  // namespace Engine::Backend
