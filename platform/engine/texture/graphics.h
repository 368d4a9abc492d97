#pragma once

#include <cstdint>

#include "platform/engine/texture/render_texture.h"
#include "platform/engine/texture/texture2d.h"

namespace Engine::Graphics {

// Copies the whole source onto the whole target, scaled to fit. Each axis shrinks with an exact box filter
// (every target pixel the area-weighted average of the source pixels it covers, so thin lines survive as
// grey) and enlarges bilinearly between pixel centres; equal sizes copy exactly. RGB24 sources give opaque
// pixels. The active render texture is left as it was.
void Blit(const Texture2D& source, RenderTexture& target);

// The target-sized rectangle with its bottom-left corner at (x, y) of the source as Blit would scale it to
// scaledWidth x scaledHeight, computed for that rectangle alone and written into target's pixels (not applied):
// the same pixels as Blit onto a target of the scaled size followed by ReadPixels of the rectangle. Parts of
// the rectangle outside the scaled picture read transparent black. The scaled size and the corner are 64-bit,
// since a sliver of a picture scaled to cover the target can be billions of pixels long; only the rectangle is
// computed. Throws ArgumentException for a scaled size that is not positive.
void BlitCrop(const Texture2D& source, std::int64_t scaledWidth, std::int64_t scaledHeight, std::int64_t x,
              std::int64_t y, Texture2D& target);

}  // namespace Engine::Graphics
