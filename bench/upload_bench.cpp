/*
 * Times how painted pixels reach the renderer, first for a narrow band of rows and then for the
 * whole board. Each iteration changes pixels, calls Apply and then uploads the same draw command,
 * whose fill shares ownership of the board texture.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/engine/backend/render/draw_list_renderer.h"
#include "platform/engine/backend/render/sdl_handles.h"
#include "platform/engine/texture/texture2d.h"

namespace {

using namespace Engine;

constexpr int BoardWidth = 1080;
constexpr int BoardHeight = 2400;

// The board on the headless renderer, as one frame of painting reaches it: Apply, then the
// renderer's upload of what changed.
struct BoardOnScreen {
  // The order of these members matters: the renderer draws into the surface, the draw list uses
  // the renderer, and destruction runs in reverse.
  Backend::SdlSession sdl{0};
  Backend::SurfaceHandle surface{SDL_CreateRGBSurfaceWithFormat(0, BoardWidth, BoardHeight, 32, SDL_PIXELFORMAT_RGB888)};
  Backend::RendererHandle renderer{SDL_CreateSoftwareRenderer(surface.get())};
  Backend::DrawListRenderer drawList{renderer.get(), BoardHeight};
  std::shared_ptr<Texture2D> board = std::make_shared<Texture2D>(BoardWidth, BoardHeight, TextureFormat::RGB24, false);
  std::vector<UI::DrawCommand> commands{UI::DrawCommand{{0, 0, BoardWidth, BoardHeight}, 0.0f, {}, Color{1, 1, 1, 1},
                                                        std::nullopt, UI::TextureFill{board, {0, 0, 1, 1}},
                                                        std::nullopt}};

  // The first upload happens here, outside the timed loop, so the iterations measure updates to a
  // board already uploaded once.
  BoardOnScreen() { drawList.Upload(commands); }

  // A band of rows like one frame of a stroke of the given height.
  void Paint(int rows, int frame) {
    // The top row cycles through 1000 to 1199, so even an 80-row band ends by row 1278, well
    // inside the board. A 12-row band writes 12 x 40 = 480 pixels.
    const int top = 1000 + frame % 200;
    for (int y = top; y < top + rows; ++y)
      for (int x = 500; x < 540; ++x) board->SetPixel(x, y, Color32(20, 20, 20, 255));
  }
};

void BM_ApplyAndUploadOneFrameOfPainting(benchmark::State& state) {
  BoardOnScreen screen;
  const int rows = static_cast<int>(state.range(0));
  int frame = 0;
  for (auto _ : state) {
    screen.Paint(rows, frame++);
    screen.board->Apply();
    screen.drawList.Upload(screen.commands);
  }
  state.SetLabel(std::to_string(rows) + " rows changed");
}
BENCHMARK(BM_ApplyAndUploadOneFrameOfPainting)->Arg(12)->Arg(80)->Unit(benchmark::kMicrosecond);

void BM_ApplyAndUploadTheWholeBoard(benchmark::State& state) {
  BoardOnScreen screen;
  for (auto _ : state) {
    // Building the white pixel vector is inside the timed loop and counts towards the result.
    screen.board->SetPixels32(std::vector<Color32>(static_cast<std::size_t>(BoardWidth) * BoardHeight, Color32(255, 255, 255, 255)));
    screen.board->Apply();
    screen.drawList.Upload(screen.commands);
  }
}
BENCHMARK(BM_ApplyAndUploadTheWholeBoard)->Unit(benchmark::kMicrosecond);

}  // namespace
