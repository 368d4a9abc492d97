#pragma once

#include <memory>

#include "platform/engine/texture/texture2d.h"
#include "platform/engine/ui/graphic.h"

namespace Engine::UI {

// A picture (or, without one, a plain rectangle) in the graphic's colour.
class Image : public Graphic {
 public:
  const std::shared_ptr<Texture2D>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Texture2D> sprite) { sprite_ = std::move(sprite); }
  // Shrinks the drawn picture to the largest rectangle of its own aspect that fits, centred.
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool preserve) { preserveAspect_ = preserve; }

  DrawContent Content(Rect& screenRect, Vector2 pixelsPerUnit) const override;

 private:
  std::shared_ptr<Texture2D> sprite_;
  bool preserveAspect_ = false;
};

}  // namespace Engine::UI
