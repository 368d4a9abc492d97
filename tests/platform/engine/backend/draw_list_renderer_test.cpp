/*
 * Draws small lists of UI commands into a 40 by 30 software surface and checks single pixels of
 * the result. The helpers build commands and textures, the fixture's Render draws a list and
 * copies the screen back, and Pixel and InkCentre then answer from that copy. One renderer lives
 * through a whole test, so tests that render several times also see what its texture and text
 * caches keep, refresh and drop between frames. Coordinates count from the bottom left throughout,
 * for commands, textures and pixels read back alike.
 */
#include "platform/engine/backend/render/draw_list_renderer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include "platform/engine/backend/render/screen_capture.h"
#include "platform/engine/system/log.h"

namespace Engine::Backend {
namespace {

using UI::DrawCommand;

constexpr int Width = 40;
constexpr int Height = 30;

const Color Red{1, 0, 0, 1};
const Color Green{0, 1, 0, 1};
const Color Blue{0, 0, 1, 1};
const Color White{1, 1, 1, 1};
const Color32 Black32{0, 0, 0, 255};

// The fields are filled by position: rectangle, rotation, pivot and colour come first, and the two
// nullopts leave clip and outline unset. Tests that need a turn, a clip or an outline set it on
// the returned command.
DrawCommand Solid(Rect rect, Color color) {
  return DrawCommand{rect, 0.0f, {}, color, std::nullopt, UI::SolidFill{}, std::nullopt};
}

// The command's colour is white, so the texture's own colours reach the screen unchanged. The uv
// rectangle is a corner and a size in fractions of the texture, and its default covers the whole
// of it.
DrawCommand Textured(Rect rect, std::shared_ptr<Texture2D> texture, Rect uv = {0, 0, 1, 1}) {
  return DrawCommand{rect, 0.0f, {}, White, std::nullopt, UI::TextureFill{std::move(texture), uv}, std::nullopt};
}

DrawCommand Label(Rect rect, std::string text, UI::TextAnchor alignment, Color color) {
  const UI::TextFill fill{std::move(text), 12.0f, alignment, true};
  return DrawCommand{rect, 0.0f, {}, color, std::nullopt, fill, std::nullopt};
}

// Pixels run row by row from the bottom, left to right. Apply is part of the helper because the
// renderer shows written pixels only once they are applied.
std::shared_ptr<Texture2D> Picture(int width, int height, std::vector<Color32> pixels) {
  auto texture = std::make_shared<Texture2D>(width, height, TextureFormat::RGBA32, false);
  texture->SetPixels32(pixels);
  texture->Apply();
  return texture;
}

// A small offscreen screen, as the headless backend has, read back after each render.
class DrawListRendererTest : public ::testing::Test {
 protected:
  DrawListRendererTest()
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_RGB888)),
        renderer_(SDL_CreateSoftwareRenderer(surface_.get())),
        drawList(renderer_.get(), Height) {}

  // Replaces the copy of the screen, so Pixel and InkCentre speak of the latest call alone. Tests
  // that call drawList.Render directly leave the copy as it was.
  void Render(const std::vector<DrawCommand>& commands) {
    drawList.Render(commands);
    screen_ = CaptureScreen(renderer_.get())->GetPixels32();
  }

  // Bottom-left origin, as the engine counts.
  Color32 Pixel(int x, int y) const { return screen_[static_cast<std::size_t>(y * Width + x)]; }

  // Centre of the pixels that are not black.
  Vector2 InkCentre() const {
    float sumX = 0, sumY = 0, count = 0;
    for (int y = 0; y < Height; ++y)
      for (int x = 0; x < Width; ++x)
        if (Pixel(x, y) != Black32) sumX += static_cast<float>(x), sumY += static_cast<float>(y), ++count;
    // Without ink the answer lies off the screen, so a label that drew nothing fails the checks
    // that its centre is right of 0 or of the middle.
    return count == 0 ? Vector2{-1, -1} : Vector2{sumX / count, sumY / count};
  }

  // The order of these members matters: they are built from top to bottom and destroyed in
  // reverse. The software renderer draws into the surface and drawList uses the renderer, so each
  // must come after what it needs.
  SdlSession sdl_{0};
  SurfaceHandle surface_;
  RendererHandle renderer_;
  DrawListRenderer drawList;
  std::vector<Color32> screen_;
};

TEST_F(DrawListRendererTest, PlacesRectanglesFromTheBottomLeftAndDrawsLaterOnTop) {
  // Red covers x 0 to 9 and blue x 5 to 14, both on rows 0 to 4. Pixel (7, 2) lies in both and
  // must be blue, the later one. Were y counted from the top, the rectangles would land on rows 25
  // to 29 and (2, 28) would not be black.
  Render({Solid({0, 0, 10, 5}, Red), Solid({5, 0, 10, 5}, Blue)});
  EXPECT_EQ(Pixel(2, 2), Color32(255, 0, 0, 255));
  EXPECT_EQ(Pixel(7, 2), Color32(0, 0, 255, 255));
  EXPECT_EQ(Pixel(2, 7), Black32);
  EXPECT_EQ(Pixel(2, Height - 2), Black32);
  EXPECT_EQ(Pixel(16, 2), Black32);
}

TEST_F(DrawListRendererTest, CutsEachCommandToItsClipAndSkipsCommandsWithNothingToShow) {
  auto clipped = Solid({0, 0, Width, Height}, Red);
  // Shows x 5 to 14 and y 20 to 25: the far edges, 15 and 26, are already outside. The pixels
  // checked below sit on both sides of these borders.
  clipped.clip = Rect{5, 20, 10, 6};
  auto emptyClip = Solid({0, 0, Width, Height}, Green);
  emptyClip.clip = Rect{30, 0, 0, 10};
  auto outsideClip = Solid({0, 0, 10, 10}, Blue);
  outsideClip.clip = Rect{20, 0, 10, 10};
  Render({clipped, emptyClip, outsideClip, Solid({30, 0, 5, 5}, White)});

  for (const auto& [x, y] : {std::pair{5, 20}, {14, 25}}) EXPECT_EQ(Pixel(x, y), Color32(255, 0, 0, 255));
  for (const auto& [x, y] : {std::pair{4, 22}, {15, 22}, {8, 19}, {8, 26}, {8, 5}}) EXPECT_EQ(Pixel(x, y), Black32);
  // Counts pixels with green or blue but no red, which only the green and the blue command could
  // leave. The white square has red in it and so does not count.
  EXPECT_EQ(std::count_if(screen_.begin(), screen_.end(),
                          [](Color32 pixel) { return pixel.r == 0 && pixel.g + pixel.b > 0; }),
            0)
      << "an empty clip shows nothing";
  EXPECT_EQ(Pixel(32, 2), Color32(255, 255, 255, 255)) << "a command without a clip draws anywhere again";
}

TEST_F(DrawListRendererTest, CutTexturesKeepTheirPlaceAndTurnedOnesAreCutWhereTheyLand) {
  // Rows bottom-up: red and green along the bottom, blue and white above them; only the middle shows.
  const auto texture = Picture(2, 2, {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}});
  auto picture = Textured({10, 10, 20, 20}, texture);
  // Each texel covers 10 pixels, with the borders between them at x = 20 and y = 20. The clip
  // keeps 15 to 24 on both axes, which leaves a 5 by 5 corner of each colour around that middle.
  picture.clip = Rect{15, 15, 10, 10};
  Render({picture});
  EXPECT_EQ(Pixel(16, 16), Color32(255, 0, 0, 255));
  EXPECT_EQ(Pixel(23, 16), Color32(0, 255, 0, 255));
  EXPECT_EQ(Pixel(16, 23), Color32(0, 0, 255, 255));
  EXPECT_EQ(Pixel(23, 23), Color32(255, 255, 255, 255));
  for (const auto& [x, y] : {std::pair{12, 12}, {27, 27}, {12, 20}, {20, 27}}) EXPECT_EQ(Pixel(x, y), Black32);

  // A bar red at its left end and green at its right, turned upright: green on top, which alone is inside.
  auto bar = Textured({10, 14, 20, 2}, Picture(2, 1, {{255, 0, 0, 255}, {0, 255, 0, 255}}));
  bar.rotation = 90.0f;
  bar.pivot = {20, 15};
  // The quarter turn about (20, 15) takes the right end from x = 30 to y = 25 and the left end
  // from x = 10 to y = 5, so green fills rows 15 to 24. The clip starts at row 18, hence (20, 16)
  // is black although the bar covers it. Cutting before the turn would leave nothing, since the
  // unturned bar lies on rows 14 and 15.
  bar.clip = Rect{0, 18, Width, 12};
  Render({bar});
  EXPECT_EQ(Pixel(20, 23), Color32(0, 255, 0, 255));
  EXPECT_EQ(Pixel(20, 16), Black32);
  EXPECT_EQ(Pixel(20, 7), Black32);
}

TEST_F(DrawListRendererTest, BlendsByTheCommandsAlpha) {
  // Half-transparent white over black gives 255 · 0.5 = 127.5, so 128 within 1. The red square on
  // top has alpha 0 and must leave no trace, which is why the three channels are compared at a
  // pixel inside it.
  Render({Solid({0, 0, Width, Height}, {1, 1, 1, 0.5f}), Solid({0, 0, 10, 10}, {1, 0, 0, 0})});
  const Color32 grey = Pixel(5, 5);
  EXPECT_NEAR(grey.r, 128, 1);
  EXPECT_EQ(grey.r, grey.g);
  EXPECT_EQ(grey.r, grey.b);
}

TEST_F(DrawListRendererTest, ShowsTexturesUprightAndCutsThemByUv) {
  // Rows bottom-up: red and green along the bottom, blue and white above them.
  const auto texture = Picture(2, 2, {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}});
  Render({Textured({10, 10, 20, 20}, texture)});
  EXPECT_EQ(Pixel(15, 15), Color32(255, 0, 0, 255));
  EXPECT_EQ(Pixel(25, 15), Color32(0, 255, 0, 255));
  EXPECT_EQ(Pixel(15, 25), Color32(0, 0, 255, 255));
  EXPECT_EQ(Pixel(25, 25), Color32(255, 255, 255, 255));

  // Takes the left half and the upper half of the texture, which is the blue texel alone, and
  // stretches it over the whole rectangle. Both opposite corners must therefore be blue.
  Render({Textured({10, 10, 20, 20}, texture, {0.0f, 0.5f, 0.5f, 0.5f})});
  EXPECT_EQ(Pixel(11, 11), Color32(0, 0, 255, 255));
  EXPECT_EQ(Pixel(28, 28), Color32(0, 0, 255, 255));
}

TEST_F(DrawListRendererTest, UploadsATextureAgainOnlyAfterApply) {
  auto texture = Picture(1, 1, {{255, 0, 0, 255}});
  Render({Textured({0, 0, 4, 4}, texture)});
  EXPECT_EQ(Pixel(1, 1), Color32(255, 0, 0, 255));

  texture->SetPixel(0, 0, Color32(0, 255, 0, 255));
  Render({Textured({0, 0, 4, 4}, texture)});
  EXPECT_EQ(Pixel(1, 1), Color32(255, 0, 0, 255)) << "changed pixels show only once applied";

  texture->Apply();
  // Upload gets the list ahead of the drawing. The Render after it must still find the new pixels,
  // whichever of the two calls copied them.
  drawList.Upload({Textured({0, 0, 4, 4}, texture)});
  Render({Textured({0, 0, 4, 4}, texture)});
  EXPECT_EQ(Pixel(1, 1), Color32(0, 255, 0, 255));

  // The image turns the 1 by 1 texture into one of 2 by 1. No Apply follows here, yet the next
  // render has to show the loaded pixels.
  texture->LoadImage(Picture(2, 1, {{0, 0, 255, 255}, {0, 0, 255, 255}})->EncodeToPNG());
  Render({Textured({0, 0, 4, 4}, texture)});
  EXPECT_EQ(Pixel(1, 1), Color32(0, 0, 255, 255)) << "a texture that changed size is uploaded anew";

  // All the renders above used the same texture object, so new pixels and even a new size replace
  // its entry instead of adding one.
  EXPECT_EQ(drawList.textures().size(), 1u);
  // The command lists above were temporaries, so this releases the last reference the test holds.
  // The empty render then gives the cache its chance to notice.
  texture.reset();
  Render({});
  EXPECT_EQ(drawList.textures().size(), 0u) << "the copy of a texture that is gone is dropped";
}

TEST_F(DrawListRendererTest, ATextureMadeWhereAFreedOneWasIsUploadedAsItself) {
  // Both live in the same storage in turn, each at the same version, so only its identity tells them apart.
  alignas(Texture2D) unsigned char storage[sizeof(Texture2D)];
  const auto madeIn = [&](Color32 colour) {
    auto* texture = new (storage) Texture2D(1, 1, TextureFormat::RGBA32, false);
    texture->SetPixels32(std::vector<Color32>{colour});
    texture->Apply();
    return std::shared_ptr<Texture2D>(texture, [](Texture2D* gone) { gone->~Texture2D(); });
  };
  auto first = madeIn(Color32(255, 0, 0, 255));
  Render({Textured({0, 0, 4, 4}, first)});
  EXPECT_EQ(Pixel(1, 1), Color32(255, 0, 0, 255));
  // Must come before the second texture is made: it ends the first one's life, and only then may
  // the same bytes hold another object.
  first.reset();
  auto second = madeIn(Color32(0, 0, 255, 255));
  Render({Textured({0, 0, 4, 4}, second)});
  EXPECT_EQ(Pixel(1, 1), Color32(0, 0, 255, 255));
}

TEST_F(DrawListRendererTest, UploadsOnlyTheRowsWrittenSinceTheLastUpload) {
  // Four rows, bottom-up: red, red, red, red.
  auto texture = Picture(1, 4, std::vector<Color32>(4, Color32(255, 0, 0, 255)));
  // Four rows over a height of 8 give each row 2 pixels: row 0 lies at y 0 and 1, row 2 at y 4 and
  // 5, row 3 at y 6 and 7. The command is kept and drawn twice, so both renders name the same
  // texture.
  const auto picture = Textured({0, 0, 4, 8}, texture);
  Render({picture});

  // Row 0 changes behind the cache's back (its mark is dropped); row 2 changes as usual.
  texture->SetPixel(0, 0, Color32(0, 0, 255, 255));
  // Has to stand between the two writes: it forgets the mark of row 0, while row 2 is marked
  // afterwards and stays so until the upload.
  texture->ClearDirtyRows();
  texture->SetPixel(0, 2, Color32(0, 255, 0, 255));
  texture->Apply();
  Render({picture});
  EXPECT_EQ(Pixel(1, 5), Color32(0, 255, 0, 255)) << "the written row travels";
  EXPECT_EQ(Pixel(1, 1), Color32(255, 0, 0, 255)) << "an unmarked row is not copied again";
  EXPECT_EQ(Pixel(1, 7), Color32(255, 0, 0, 255));
  EXPECT_FALSE(texture->DirtyRows()) << "the upload consumes the marks";
}

TEST_F(DrawListRendererTest, DrawsTheOutlineBehindTheShape) {
  auto command = Solid({10, 10, 10, 10}, White);
  // A distance of 2 widens the 10 to 19 square to 8 to 21 on both axes. The pixels checked are the
  // four outer corners and two edges, all of which must be red, while the middle stays white.
  command.outline = UI::OutlineStyle{Red, {2, 2}};
  Render({command});
  EXPECT_EQ(Pixel(15, 15), Color32(255, 255, 255, 255));
  for (const auto& [x, y] : {std::pair{8, 8}, {21, 21}, {21, 8}, {8, 21}, {9, 15}, {15, 21}})
    EXPECT_EQ(Pixel(x, y), Color32(255, 0, 0, 255));
  EXPECT_EQ(Pixel(5, 5), Black32);
  EXPECT_EQ(Pixel(25, 15), Black32);
}

TEST_F(DrawListRendererTest, TurnsCounterClockwiseAboutThePivot) {
  // A bar red at its left end and green at its right end, turned a quarter about its centre.
  auto command = Textured({10, 14, 20, 2}, Picture(2, 1, {{255, 0, 0, 255}, {0, 255, 0, 255}}));
  command.rotation = 90.0f;
  command.pivot = {20, 15};
  Render({command});
  // Green at the top and red at the bottom fixes the direction, as a clockwise turn would swap
  // them. The two black pixels lie where the unturned bar would be.
  EXPECT_EQ(Pixel(20, 23), Color32(0, 255, 0, 255));
  EXPECT_EQ(Pixel(20, 7), Color32(255, 0, 0, 255));
  EXPECT_EQ(Pixel(12, 15), Black32);
  EXPECT_EQ(Pixel(28, 15), Black32);
}

TEST_F(DrawListRendererTest, LaysLabelsOutByAlignmentInTheirColour) {
  Render({Label({0, 0, Width, Height}, "Hi", UI::TextAnchor::UpperLeft, Red)});
  const Vector2 upperLeft = InkCentre();
  EXPECT_GT(upperLeft.x, 0);
  EXPECT_LT(upperLeft.x, Width / 2);
  EXPECT_GT(upperLeft.y, Height / 2);
  // A red label may leave darker reds at the edges of its letters, but any green or blue would
  // mean that the text was not tinted by the command's colour.
  EXPECT_EQ(std::count_if(screen_.begin(), screen_.end(), [](Color32 pixel) { return pixel.g != 0 || pixel.b != 0; }),
            0);

  Render({Label({0, 0, Width, Height}, "Hi", UI::TextAnchor::LowerRight, Green)});
  const Vector2 lowerRight = InkCentre();
  EXPECT_GT(lowerRight.x, Width / 2);
  EXPECT_LT(lowerRight.y, Height / 2);
}

TEST_F(DrawListRendererTest, KeepsARenderedLabelWhileItIsDrawn) {
  const auto label = Label({0, 0, Width, Height}, "Hi", UI::TextAnchor::MiddleCenter, White);
  auto outlined = label;
  outlined.color = Red;
  outlined.outline = UI::OutlineStyle{Blue, {1, 1}};
  Render({label, outlined});
  Render({label});
  EXPECT_EQ(drawList.texts().size(), 1u) << "one texture serves every colour of the same label";
  // Empty frames age the unused label. They go straight to drawList, since nothing on the screen
  // is looked at here.
  for (std::uint64_t frame = 0; frame < TextCache::MaxIdleFrames; ++frame) drawList.Render({});
  EXPECT_EQ(drawList.texts().size(), 0u);
}

TEST_F(DrawListRendererTest, RefusesALabelLongerThanTheBoundOnceInTheLogAndDrawsTheRest) {
  LogCapture log;
  // The two strings sit on both sides of the bound: 8192 bytes are still drawn and kept, 8193 are
  // refused.
  const std::string longest(TextCache::MaxTextBytes, 'i');
  const std::string tooLong(TextCache::MaxTextBytes + 1, 'i');
  Render({Label({0, 0, Width, Height}, longest, UI::TextAnchor::UpperLeft, White)});
  EXPECT_EQ(drawList.texts().size(), 1u);
  EXPECT_TRUE(log.Messages(LogLevel::Error).empty());

  // Three frames ask for the refused label, yet the log must hold one message. The red square
  // comes after it in the list, so seeing it shows that the refusal does not end the frame.
  for (int frame = 0; frame < 3; ++frame)
    Render({Label({0, 0, Width, Height}, tooLong, UI::TextAnchor::UpperLeft, White), Solid({0, 0, 5, 5}, Red)});
  EXPECT_EQ(Pixel(2, 2), Color32(255, 0, 0, 255));
  EXPECT_THAT(log.Messages(LogLevel::Error),
              ::testing::ElementsAre("Cannot render a label of 8193 bytes: labels hold at most 8192"));
}

}  // namespace
}  // namespace Engine::Backend
