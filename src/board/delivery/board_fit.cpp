/*
 * Scales a board by one factor for both sides through a temporary render texture, then copies it
 * row by row into the middle of a buffer filled with the background. A board that already has the
 * right size skips the scaling and keeps its exact pixels.
 */
#include "src/board/delivery/board_fit.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/engine/texture/graphics.h"
#include "platform/engine/texture/render_texture.h"

namespace Tabula::Slate::Delivery {
namespace {

// The board's size scaled by factor, at least a pixel and never past the surface.
int Scaled(int length, double factor, int limit) {
  return std::clamp(static_cast<int>(std::lround(length * factor)), 1, limit);
}

}  // namespace

std::vector<Engine::Color32> FitBoard(const Engine::Texture2D& board, int width, int height,
                                      Engine::Color32 background) {
  if (board.width() == width && board.height() == height) return board.GetPixels32();

  // The smaller ratio wins: a 1000 x 2000 board on a 1080 x 1920 surface gets 0.96 and becomes 960
  // x 1920, with 60 columns of background on each side.
  const double factor =
      std::min(static_cast<double>(width) / board.width(), static_cast<double>(height) / board.height());
  Engine::RenderTexture fitted(Scaled(board.width(), factor, width), Scaled(board.height(), factor, height), 0);
  Engine::Graphics::Blit(board, fitted);

  std::vector<Engine::Color32> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), background);
  // An odd remainder leaves its extra pixel on the right or at the top.
  const int left = (width - fitted.width()) / 2;
  const int bottom = (height - fitted.height()) / 2;
  const auto source = fitted.pixels();
  for (int y = 0; y < fitted.height(); ++y)
    std::copy_n(source.begin() + static_cast<std::ptrdiff_t>(y) * fitted.width(), fitted.width(),
                pixels.begin() + static_cast<std::ptrdiff_t>(bottom + y) * width + left);
  return pixels;
}

}  // namespace Tabula::Slate::Delivery
