#pragma once

#include <span>
#include <vector>

#include "platform/engine/system/color.h"

namespace Engine {

// An off-screen drawing target kept in memory: RGBA pixels, rows from the bottom up, starting transparent
// black. The depth buffer size is recorded only, since nothing here draws with depth.
class RenderTexture {
 public:
  RenderTexture(int width, int height, int depth);
  // A target that goes away stops being the active one.
  ~RenderTexture();
  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  int depth() const { return depth_; }

  std::span<Color32> pixels() { return pixels_; }
  std::span<const Color32> pixels() const { return pixels_; }

  // The target that Texture2D::ReadPixels reads; none at first.
  static RenderTexture* active() { return active_; }
  static void SetActive(RenderTexture* target) { active_ = target; }

 private:
  static inline RenderTexture* active_ = nullptr;

  int width_;
  int height_;
  int depth_;
  std::vector<Color32> pixels_;
};

}  // namespace Engine
