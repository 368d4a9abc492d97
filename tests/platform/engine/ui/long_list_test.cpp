// A long list in a masked scroll view, as the landing screen has: what a frame draws, loads and
// hits follows what shows, however long the list.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/engine/core/game_object.h"
#include "platform/engine/input/input.h"
#include "platform/engine/input/screen.h"
#include "platform/engine/texture/texture2d.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/draw_list.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/graphic_raycaster.h"
#include "platform/engine/ui/grid_layout_group.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/raw_image.h"
#include "platform/engine/ui/rect_mask_2d.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/scene_building.h"
#include "platform/engine/ui/scroll_rect.h"
#include "tests/support/frame_stepper.h"

namespace Engine::UI {
namespace {

constexpr int Tiles = 500;
constexpr int Columns = 5;
constexpr float TileWidth = 200;
constexpr float TileHeight = 100;
// The viewport: the whole 1000-pixel width, from 500 to 1500 up.
constexpr Rect Viewport{0, 500, 1000, 1000};
// The viewport grown by its own size on every side.
constexpr Rect Near{-1000, -500, 3000, 3000};

bool Meets(const Rect& a, const Rect& b) { return HasArea(Intersection(a, b)); }

// Hands out the pictures and keeps only weak hold of them, as a loader's owner must.
struct Pictures {
  std::vector<int> loads = std::vector<int>(Tiles, 0);
  std::vector<std::weak_ptr<Texture2D>> made;

  RawImage::TextureLoader LoaderOf(int tile) {
    return [this, tile] {
      ++loads[static_cast<std::size_t>(tile)];
      auto picture = std::make_shared<Texture2D>(2, 2);
      made.push_back(picture);
      return [picture] { return picture; };
    };
  }
  std::size_t Live() const {
    return static_cast<std::size_t>(
        std::count_if(made.begin(), made.end(), [](const auto& picture) { return !picture.expired(); }));
  }
};

// 500 tiles of 200 x 100 pixels, five to a row, in a grid under the masked viewport, through the real
// frame loop with the draw list built where the backends build it. Each tile is a button with a
// picture, and a remove button that stands out 20 pixels over the tile's top right corner.
class LongListTest : public ::testing::Test {
 protected:
  LongListTest() {
    Screen::Reset();
    Screen::SetSize(1000, 2000);
    Input::Reset();
    frames.application().SetRenderPhase([this] { drawn = BuildDrawList(scene()); });
    auto& canvas = Build::AddCanvas(scene(), "canvas", 0, 0);
    events = canvas.AddComponent<EventSystem>();
    auto& viewport = Build::AddArea(canvas, "viewport", {0, 0}, {0, 0}, {0, 500}, {1000, 1500});
    viewport.AddComponent<Image>()->SetColor({0, 0, 0, 0});
    viewport.AddComponent<RectMask2D>();
    scroll = viewport.AddComponent<ScrollRect>();
    content = Build::AddArea(viewport, "content", {0, 1}, {1, 1}).GetComponent<RectTransform>();
    // From its top, so that its position is how far the list is scrolled.
    content->SetPivot({0.5f, 1});
    scroll->SetContent(content);
    auto grid = content->gameObject()->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({TileWidth, TileHeight});
    grid->SetColumnCount(Columns);
    for (int index = 0; index < Tiles; ++index) AddTile(index);
    frames.application().StartScene();
    frames.Frames(1);
  }
  ~LongListTest() override {
    scene().DestroyAll();
    Screen::Reset();
  }

  Scene& scene() { return frames.application().scene(); }

  void AddTile(int index) {
    auto& tile = content->gameObject()->AddChild("#" + std::to_string(index));
    tile.AddComponent<RectTransform>();
    tile.AddComponent<Image>();
    tile.AddComponent<Button>();
    auto picture = Build::AddStretched(tile, "picture").AddComponent<RawImage>();
    picture->SetRaycastTarget(false);
    picture->SetTextureLoader(pictures.LoaderOf(index));
    Build::MakeButton(Build::AddRect(tile, "remove", {1, 1}, {1, 1}, {0, 20}, {40, 40}), "", {1, 0, 0, 1});
  }

  GameObject& Tile(int index) const { return *content->gameObject()->Child(static_cast<std::size_t>(index)); }
  Rect TileRect(int index) const { return Tile(index).GetComponent<RectTransform>()->WorldRect(); }
  std::shared_ptr<RawImage> Picture(int index) const {
    return Tile(index).Child(0)->GetComponent<RawImage>();
  }

  // Scrolls the list by pixels (a unit is a pixel here) for the next frame, and runs it.
  void ScrollTo(float pixels) {
    content->SetAnchoredPosition({0, pixels});
    frames.Frames(1);
  }

  std::set<int> Where(bool (*holds)(const Rect&, const RawImage&)) const {
    std::set<int> tiles;
    for (int index = 0; index < Tiles; ++index)
      if (holds(TileRect(index), *Picture(index))) tiles.insert(index);
    return tiles;
  }

  // The tiles whose pictures this frame drew.
  std::set<int> DrawnPictures() const {
    std::map<const Texture2D*, int> tileOf;
    for (int index = 0; index < Tiles; ++index)
      if (const auto& texture = Picture(index)->texture()) tileOf[texture.get()] = index;
    std::set<int> tiles;
    for (const auto& command : drawn)
      if (const auto* fill = std::get_if<TextureFill>(&command.content)) tiles.insert(tileOf.at(fill->texture.get()));
    return tiles;
  }

  std::string TopHitAt(Vector2 point) const {
    const auto hits = events->RaycastAll(point);
    if (hits.empty()) return "";
    const GameObject* hit = hits.front()->gameObject();
    return hit->parent() == content->gameObject() ? hit->name() : hit->parent()->name() + "/" + hit->name();
  }

  Orvane::Testing::FrameStepper frames;
  Pictures pictures;
  std::shared_ptr<EventSystem> events;
  std::shared_ptr<ScrollRect> scroll;
  std::shared_ptr<RectTransform> content;
  std::vector<DrawCommand> drawn;
};

TEST_F(LongListTest, AFrameDrawsAndLoadsOnlyAroundTheViewportAndLetsGoWhatScrollsFarAway) {
  const auto shown = [](const Rect& tile, const RawImage&) { return Meets(tile, Viewport); };
  const auto near = [](const Rect& tile, const RawImage&) { return Meets(tile, Near); };
  const auto loaded = [](const Rect&, const RawImage& picture) { return picture.texture() != nullptr; };

  // At the top ten rows show and ten more below are near, loaded a few a frame.
  EXPECT_EQ(DrawnPictures().size(), 50u);
  frames.Frames(20);
  EXPECT_EQ(Where(loaded).size(), 100u);

  std::size_t mostLive = 0;
  float position = 0;
  // The first and last tiles' arrivals near the viewport: the first was near from the start.
  int firstArrivals = 1;
  int lastArrivals = 0;
  bool firstNear = true;
  bool lastNear = false;
  for (const float step : {41.0f, 300.0f, 1000.0f, 3300.0f}) {
    // Down by the step to the end of the list, then back up to its top.
    for (const float direction : {1.0f, -1.0f}) {
      for (int frame = 0; frame < 30; ++frame) {
        position = std::clamp(position + direction * step, 0.0f, 9000.0f);
        ScrollTo(position);
        SCOPED_TRACE("scrolled by " + std::to_string(position));
        ASSERT_EQ(DrawnPictures(), Where(shown)) << "what shows is drawn in the frame it arrives, and nothing else";
        const std::set<int> loadedNow = Where(loaded);
        ASSERT_TRUE(std::ranges::includes(loadedNow, Where(shown)));
        ASSERT_TRUE(std::ranges::includes(Where(near), loadedNow)) << "nothing far is held";
        mostLive = std::max(mostLive, pictures.Live());
        firstArrivals += !std::exchange(firstNear, Meets(TileRect(0), Near)) && firstNear;
        lastArrivals += !std::exchange(lastNear, Meets(TileRect(Tiles - 1), Near)) && lastNear;
      }
    }
  }
  // Thirty-one rows at most meet three viewports' height.
  EXPECT_LE(mostLive, 155u);
  EXPECT_GE(mostLive, 150u);
  frames.Frames(20);
  EXPECT_EQ(pictures.Live(), 100u) << "back at the top, only the pictures near it are still held";
  ASSERT_GE(firstArrivals, 5);
  ASSERT_GE(lastArrivals, 3);
  EXPECT_EQ(pictures.loads.front(), firstArrivals) << "loaded anew each time it came back";
  EXPECT_EQ(pictures.loads.back(), lastArrivals);
}

TEST_F(LongListTest, TheLayoutPlacesEveryCellWhileTheFrameLooksOnlyAtWhatShows) {
  ScrollTo(2050);
  // Every cell, on the screen or not, is where the grid puts it: scripts find tiles by path.
  const float contentTop = 1500 + 2050;
  int misplaced = 0;
  for (int index = 0; index < Tiles; ++index) {
    const Rect rect = TileRect(index);
    const float left = static_cast<float>(index % Columns) * TileWidth;
    const float top = contentTop - static_cast<float>(index / Columns) * TileHeight;
    if (rect.x != left || rect.y + rect.height != top || rect.width != TileWidth || rect.height != TileHeight)
      ++misplaced;
  }
  EXPECT_EQ(misplaced, 0);

  // Rows 20 (half above the viewport's top) to 30 (half below its bottom) show.
  struct Case {
    const char* what;
    Vector2 point;
    std::string hit;
  };
  const std::vector<Case> cases{
      {"a tile that shows whole", {310, 1000}, "#126"},
      {"the visible half of a tile cut by the top", {110, 1490}, "#100"},
      {"the visible half of a tile cut by the bottom", {110, 510}, "#150"},
      {"the hidden half of the tile cut by the top", {110, 1510}, ""},
      {"a tile scrolled out above", {110, 1600}, ""},
      {"a tile scrolled out below", {110, 400}, ""},
  };
  for (const auto& [what, point, hit] : cases) EXPECT_EQ(TopHitAt(point), hit) << what;

  // The remove buttons of the row just below the viewport stand out into it over their tiles' tops.
  ScrollTo(2000);
  EXPECT_EQ(TopHitAt({190, 510}), "#150/remove") << "content standing out of its cell is still hit";
  EXPECT_EQ(TopHitAt({150, 510}), "#145");
}

}  // namespace
}  // namespace Engine::UI
