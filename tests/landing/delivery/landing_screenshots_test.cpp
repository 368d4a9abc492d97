// What the screen looks like through the headless driver's screenshots, at a phone's full size:
// empty, with a few drawings, and with more than fit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/engine/texture/png_codec.h"
#include "platform/engine/ui/layout_frame.h"
#include "tests/landing/delivery/landing_scene.h"

namespace Tabula::Landing::Testing {
namespace {

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
  }
};

class Screenshot {
 public:
  explicit Screenshot(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    image_ = Engine::PngCodec::Decode(bytes);
  }
  // Bottom-left origin, as the driver's coordinates.
  Rgb At(Engine::Vector2 point) const {
    const std::size_t channels = image_.format == Engine::TextureFormat::RGB24 ? 3 : 4;
    const auto x = static_cast<std::size_t>(point.x), y = static_cast<std::size_t>(point.y);
    const auto* pixel = image_.pixels.data() + (y * image_.width + x) * channels;
    return {pixel[0], pixel[1], pixel[2]};
  }

 private:
  Engine::PngImage image_;
};

Engine::Vector2 Centre(const Engine::GameObject& object) {
  const Engine::Rect rect = Engine::UI::FrameOf(object).ScreenRect();
  return {rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f};
}

constexpr Rgb Paper{250, 250, 252};
constexpr Rgb Page{255, 255, 255};

TEST(LandingScreenshotsTest, TheHintTheTilesAndTheirClippingShowWhereTheyShould) {
  const SceneOptions phone{.width = 1080, .height = 2400};
  {
    LandingScene scene(phone);
    scene.Start();
    scene.Run("screenshot empty.png");
    const Screenshot empty(scene.outDir() / "empty.png");
    EXPECT_NE(empty.At(Centre(scene.Find("emptyContentHint/picture"))), Paper) << "the hint's picture";
    EXPECT_NE(empty.At(Centre(scene.Find("newProjectButton"))), Paper);
  }
  LandingScene scene(phone);
  scene.store.Add({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"});
  scene.Start();
  scene.Run("screenshot many.png");
  const Screenshot many(scene.outDir() / "many.png");
  const Engine::Rect card = Engine::UI::FrameOf(scene.Find("itemContainer/#0/openButton")).ScreenRect();
  EXPECT_EQ(many.At({card.x + 4.0f, card.y + card.height / 2.0f}), Page) << "the card's frame";
  EXPECT_EQ(many.At(Centre(scene.Find("itemContainer/#1/openButton/thumbnail"))), (Rgb{40, 0, 0}))
      << "the second drawing's thumbnail";
  EXPECT_EQ(many.At({card.x + 40.0f, card.y + card.height + 40.0f}), Paper) << "above the list";

  // Scrolled up a little, the first card shows only as far as the viewport's top edge.
  scene.Run(
      "down 540 1000\nframes 1\nmove 540 1060\nframes 1\nmove 540 1120\nframes 1\nframes 1\nup\nframes 1\n"
      "screenshot scrolled.png");
  const Screenshot scrolled(scene.outDir() / "scrolled.png");
  const Engine::Rect viewport = Engine::UI::FrameOf(scene.Find("projectsScroll")).ScreenRect();
  const float top = viewport.y + viewport.height;
  const Engine::Rect moved = Engine::UI::FrameOf(scene.Find("itemContainer/#0/openButton")).ScreenRect();
  ASSERT_GT(moved.y + moved.height, top + 20.0f) << "dragged past the top";
  ASSERT_LT(moved.y, top - 20.0f) << "not all of it";
  EXPECT_EQ(scrolled.At({moved.x + 4.0f, top + 10.0f}), Paper) << "clipped";
  EXPECT_EQ(scrolled.At({moved.x + 4.0f, top - 10.0f}), Page) << "inside the viewport";
}

}  // namespace
}  // namespace Tabula::Landing::Testing
