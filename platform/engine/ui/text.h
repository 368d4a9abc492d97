#pragma once

#include <string>

#include "platform/engine/ui/graphic.h"

namespace Engine::UI {

// A label. The renderer lays it out; this only holds what to lay out.
class Text : public Graphic {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  // In canvas units; the renderer gets it in pixels.
  float fontSize() const { return fontSize_; }
  void SetFontSize(float size) { fontSize_ = size; }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }
  // Breaks lines at the rectangle's width; otherwise lines run past it.
  bool wrap() const { return wrap_; }
  void SetWrap(bool wrap) { wrap_ = wrap; }

  DrawContent Content(Rect& screenRect, Vector2 pixelsPerUnit) const override;

 private:
  std::string text_;
  float fontSize_ = 14.0f;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool wrap_ = true;
};

}  // namespace Engine::UI
