/*
 * Reads the renderer's output back into a new texture, turning SDL's top-down rows into bottom-up
 * ones.
 */
#include "platform/engine/backend/render/screen_capture.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/engine/backend/render/sdl_handles.h"
#include "platform/engine/backend/render/vertical_flip.h"

namespace Engine::Backend {

std::unique_ptr<Texture2D> CaptureScreen(SDL_Renderer* renderer) {
  int width = 0;
  int height = 0;
  if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0) ThrowSdlError("Cannot read the screen");
  // Three bytes a pixel and no padding, so a whole row can be copied in one go.
  const int pitch = width * 3;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(height));
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, pixels.data(), pitch) != 0)
    ThrowSdlError("Cannot read the screen");
  auto screen = std::make_unique<Texture2D>(width, height, TextureFormat::RGB24, false);
  // With a height of 4, texture row 0 comes from SDL's row 3 and row 3 from row 0.
  const VerticalFlip flip(height);
  for (int row = 0; row < height; ++row)
    std::memcpy(screen->Row(row).data(), pixels.data() + static_cast<std::ptrdiff_t>(flip.Row(row)) * pitch,
                static_cast<std::size_t>(pitch));
  screen->Apply();
  return screen;
}

}  // namespace Engine::Backend
