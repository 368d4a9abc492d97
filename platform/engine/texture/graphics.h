#pragma once

#include "platform/engine/texture/render_texture.h"
#include "platform/engine/texture/texture2d.h"

namespace Engine::Graphics {

// Copies the whole source onto the whole target, scaled to fit. Each axis shrinks with an exact box filter
// (every target pixel the area-weighted average of the source pixels it covers, so thin lines survive as
// grey) and enlarges bilinearly between pixel centres; equal sizes copy exactly. RGB24 sources give opaque
// pixels. The active render texture is left as it was.
void Blit(const Texture2D& source, RenderTexture& target);

}  // namespace Engine::Graphics
