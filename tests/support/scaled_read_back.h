#pragma once

#include "platform/engine/texture/graphics.h"
#include "platform/engine/texture/render_texture.h"
#include "platform/engine/texture/texture2d.h"

namespace Orvane::Testing {

// The reference for a scaled copy of part of a picture: source scaled whole onto a render target of
// scaledWidth x scaledHeight, and target's size of it read back from x, y.
inline void ReadBackScaled(const Engine::Texture2D& source, int scaledWidth, int scaledHeight, int x, int y,
                           Engine::Texture2D& target) {
  Engine::RenderTexture scaled(scaledWidth, scaledHeight, 24);
  Engine::Graphics::Blit(source, scaled);
  Engine::RenderTexture::SetActive(&scaled);
  target.ReadPixels({static_cast<float>(x), static_cast<float>(y), static_cast<float>(target.width()),
                     static_cast<float>(target.height())},
                    0, 0);
  Engine::RenderTexture::SetActive(nullptr);
}

}  // namespace Orvane::Testing
