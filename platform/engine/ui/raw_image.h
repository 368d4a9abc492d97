#pragma once

#include <memory>

#include "platform/engine/texture/texture2d.h"
#include "platform/engine/ui/graphic.h"

namespace Engine::UI {

// A texture shown as it is, for pictures that change (one being drawn on) or that are made at run
// time (thumbnails). Without a texture it draws a plain rectangle in its colour.
class RawImage : public Graphic {
 public:
  const std::shared_ptr<Texture2D>& texture() const { return texture_; }
  void SetTexture(std::shared_ptr<Texture2D> texture) { texture_ = std::move(texture); }
  // The part of the texture shown, 0..1 across it, origin at its bottom left.
  Rect uvRect() const { return uvRect_; }
  void SetUvRect(Rect uvRect) { uvRect_ = uvRect; }

  DrawContent Content(Rect& screenRect, Vector2 pixelsPerUnit) const override;

 private:
  std::shared_ptr<Texture2D> texture_;
  Rect uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace Engine::UI
