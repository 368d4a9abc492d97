#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/scene.h"
#include "platform/engine/input/input.h"
#include "platform/engine/input/screen.h"
#include "platform/engine/texture/texture2d.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/draw_list.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/grid_layout_group.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/outline.h"
#include "platform/engine/ui/raw_image.h"
#include "platform/engine/ui/rect_mask_2d.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/scene_building.h"
#include "platform/engine/ui/scroll_rect.h"

// A list of drawings on a phone's screen, shaped like the landing screen's: a masked scroll view
// whose grid holds N tiles, each a card button with a thumbnail, a name and a delete button. One
// frame is what the frame loop and the renderer ask of the user interface: Update, LateUpdate, the
// draw list, and one pointer ray cast. Compare with BM_MemcpySnapshotBytes of the board benchmarks.
namespace {

using namespace Engine;
namespace Build = UI::Build;

constexpr int Width = 1080;
constexpr int Height = 2400;
constexpr Vector2 CellSize{472.0f, 430.0f};

struct TileList {
  explicit TileList(int tiles) {
    Screen::SetSize(Width, Height);
    Input::Reset();
    auto& root = Build::AddCanvas(scene, "canvas", 0, static_cast<float>(Width));
    events = root.AddComponent<UI::EventSystem>();
    auto& screen = Build::AddStretched(root, "screen");
    screen.AddComponent<UI::Image>();
    auto& viewport = Build::AddArea(screen, "viewport", {0, 0}, {1, 1}, {0, 300}, {0, -400});
    viewport.AddComponent<UI::Image>()->SetColor({0, 0, 0, 0});
    viewport.AddComponent<UI::RectMask2D>();
    scroll = viewport.AddComponent<UI::ScrollRect>();
    auto& container = viewport.AddChild("itemContainer");
    content = container.AddComponent<UI::RectTransform>();
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 0});
    auto grid = container.AddComponent<UI::GridLayoutGroup>();
    grid->SetCellSize(CellSize);
    grid->SetSpacing({40, 40});
    grid->SetPadding({48, 48, 24, 72});
    grid->SetColumnCount(2);
    scroll->SetContent(content);

    const auto card = std::make_shared<Texture2D>(32, 32);
    for (int index = 0; index < tiles; ++index) AddTile(container, card, index);
    scene.Start();
    scene.LateUpdate();
  }
  ~TileList() {
    scene.DestroyAll();
    Screen::Reset();
  }

  void AddTile(GameObject& container, const std::shared_ptr<Texture2D>& card, int index) {
    auto& tile = container.AddChild("#" + std::to_string(index));
    tile.AddComponent<UI::RectTransform>();
    auto& open = Build::AddRect(tile, "openButton", {0.5f, 1}, {0.5f, 1}, {}, {CellSize.x, 346});
    Build::MakeButton(open, "", {1, 1, 1, 1});
    open.GetComponent<UI::Image>()->SetSprite(card);
    open.AddComponent<UI::Outline>();
    auto thumbnail = Build::AddRect(open, "thumbnail", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {452, 326})
                         .AddComponent<UI::RawImage>();
    thumbnail->SetRaycastTarget(false);
    // A thumbnail decoded when it comes near the screen, as a long list has them.
    thumbnail->SetTextureLoader([] { return [] { return std::make_shared<Texture2D>(8, 6); }; });
    Build::AddLabel(Build::AddRect(tile, "projectName", {0.5f, 0}, {0.5f, 0}, {}, {CellSize.x, 84}), "name",
                    "Drawing " + std::to_string(index));
    auto& remove = Build::AddRect(tile, "deleteButton", {1, 1}, {0.5f, 0.5f}, {-52, -52}, {150, 150});
    Build::MakeButton(remove, "", {0, 0, 0, 0});
    Build::AddRect(remove, "plate", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {84, 84}).AddComponent<UI::Image>();
  }

  void Frame() {
    scene.Update();
    scene.LateUpdate();
    benchmark::DoNotOptimize(UI::BuildDrawList(scene));
    benchmark::DoNotOptimize(events->RaycastAll({540.0f, 1200.0f}));
  }

  Scene scene;
  std::shared_ptr<UI::ScrollRect> scroll;
  std::shared_ptr<UI::RectTransform> content;
  std::shared_ptr<UI::EventSystem> events;
};

void BM_IdleFrameOfTiles(benchmark::State& state) {
  TileList list(static_cast<int>(state.range(0)));
  for (auto _ : state) list.Frame();
  state.SetLabel(std::to_string(state.range(0)) + " tiles");
}
BENCHMARK(BM_IdleFrameOfTiles)->Arg(0)->Arg(20)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Each frame the list moves a few pixels, down to its end and back, so that tiles keep coming
// into view and leaving it.
void BM_ScrollFrameOfTiles(benchmark::State& state) {
  TileList list(static_cast<int>(state.range(0)));
  float step = 6.0f;
  for (auto _ : state) {
    const float before = list.content->anchoredPosition().y;
    list.content->SetAnchoredPosition({0.0f, before + step});
    list.Frame();
    if (list.content->anchoredPosition().y != before + step) step = -step;
  }
  state.SetLabel(std::to_string(state.range(0)) + " tiles");
}
BENCHMARK(BM_ScrollFrameOfTiles)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
