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
  const auto quad = QuadFor(command);
  if (!quad) return;
  if (command.outline) {
    const Vector2 d = command.outline->distance;
    for (const Vector2 offset : {Vector2{d.x, d.y}, Vector2{d.x, -d.y}, Vector2{-d.x, d.y}, Vector2{-d.x, -d.y}})
      DrawQuad(*quad, offset, command, command.outline->color);
  }
  DrawQuad(*quad, {}, command, command.color);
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

void DrawListRenderer::DrawQuad(const Quad& quad, Vector2 offset, const UI::DrawCommand& command, Color color) {
  const Color32 tint(color);
  if (tint.a == 0) return;
  SDL_SetTextureColorMod(quad.texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(quad.texture, tint.a);
  const SDL_Rect* source = quad.source ? &*quad.source : nullptr;
  const SDL_FRect target =
      flip_.ToTopLeft(Rect{quad.rect.x + offset.x, quad.rect.y + offset.y, quad.rect.width, quad.rect.height});
  if (command.rotation == 0.0f) {
    SDL_RenderCopyF(renderer_, quad.texture, source, &target);
    return;
  }
  // Shifted copies turn about the graphic's own pivot, as if the shift were part of its shape.
  const SDL_FPoint pivot = flip_.ToTopLeft(command.pivot);
  const SDL_FPoint center{pivot.x - target.x, pivot.y - target.y};
  // The engine turns counter-clockwise with y up; SDL turns clockwise with y down: the same on screen.
  SDL_RenderCopyExF(renderer_, quad.texture, source, &target, -static_cast<double>(command.rotation), &center,
                    SDL_FLIP_NONE);
}

}  // namespace Engine::Backend
