/*
 * Allocates the pixels of an off-screen target and clears the shared active pointer when that
 * target is destroyed.
 */
#include "platform/engine/texture/render_texture.h"

#include "platform/engine/system/exceptions.h"
#include "platform/engine/system/to_text.h"

namespace Engine {

RenderTexture::RenderTexture(int width, int height, int depth) : width_(width), height_(height), depth_(depth) {
  if (width <= 0 || height <= 0)
    throw ArgumentException(
        "A render texture needs a positive size, got " + ToText(width) + " x " + ToText(height), "width");
  pixels_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
}

RenderTexture::~RenderTexture() {
  // Without this the static pointer would dangle; another active target stays set.
  if (active_ == this) active_ = nullptr;
}

}  // namespace Engine
