// What the screen looks like through the headless driver's screenshots: the board under the open
// and the closed panel, and the colour picker over it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/engine/texture/png_codec.h"
#include "platform/engine/ui/rect_transform.h"
#include "tests/board/delivery/slate_scene.h"

namespace Tabula::Slate::Testing {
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
  Rgb At(int x, int y) const {
    const std::size_t channels = image_.format == Engine::TextureFormat::RGB24 ? 3 : 4;
    const auto* pixel = image_.pixels.data() + (static_cast<std::size_t>(y) * image_.width + x) * channels;
    return {pixel[0], pixel[1], pixel[2]};
  }

 private:
  Engine::PngImage image_;
};

constexpr Rgb Board{255, 255, 255};
constexpr Rgb Paper{250, 250, 252};

TEST(SlateScreenshotsTest, ThePanelCoversTheFootOfTheBoardOnlyWhileOpenAndThePickerDimsTheScreen) {
  SlateScene scene;
  scene.OpenNewDrawing();
  scene.Run(
      "wait 0.5\nscreenshot open.png\nclick togglePanelButton\nwait 0.5\nscreenshot closed.png\n"
      "click togglePanelButton\nwait 0.5\nclick colorButton\nframes 2\nscreenshot picker.png\n");

  const Screenshot open(scene.outDir() / "open.png");
  EXPECT_EQ(open.At(270, 1000), Board);
  EXPECT_EQ(open.At(5, 5), Paper) << "the panel's foot";
  EXPECT_EQ(open.At(5, 200), Paper) << "the panel's top";
  EXPECT_NE(open.At(270, 236), Board) << "the handle above it";

  const Screenshot closed(scene.outDir() / "closed.png");
  EXPECT_EQ(closed.At(5, 30), Board) << "above the panel's shadow";
  EXPECT_EQ(closed.At(5, 200), Board);
  EXPECT_EQ(closed.At(220, 5), Paper) << "the handle at the foot of the screen";

  const Screenshot picker(scene.outDir() / "picker.png");
  const Engine::Vector2 centre = scene.CentreOf("colorWheel");
  const Rgb middle = picker.At(static_cast<int>(centre.x), static_cast<int>(centre.y));
  EXPECT_GT(middle.r + middle.g + middle.b, 3 * 235) << "white at the wheel's centre: " << middle;
  // The ring round the wheel shows the pen's colour, black.
  const float radius = scene.Find("colorWheel").GetComponent<Engine::UI::RectTransform>()->rect().width / 4.0f;
  EXPECT_EQ(picker.At(static_cast<int>(centre.x - radius - 3.0f), static_cast<int>(centre.y)), (Rgb{0, 0, 0}));
  const Rgb dimmed = picker.At(5, 1195);
  EXPECT_LT(dimmed.r, 160) << "the board behind the picker is dimmed";
}

}  // namespace
}  // namespace Tabula::Slate::Testing
