/*
 * Draws each icon on a fresh canvas and returns its picture, so the functions share no state and
 * nothing is cached: each call makes a new texture. The square icons use fixed coordinates on a
 * 100-unit grid that scales to the requested side, whereas RoundedRect works directly in pixels
 * and UpwardShadow writes its texture without a canvas. Where a shape has cuts, they come after
 * the parts they cut, because erasing does not affect later painting.
 */
#include "app/scene/icons.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "app/scene/icon_canvas.h"

namespace Tabula::App::Icons {
namespace {

using Engine::Vector2;

// Every square icon is drawn on a 100-unit grid, y up.
IconCanvas Grid(int pixels) { return IconCanvas({100.0f, 100.0f}, static_cast<float>(pixels) / 100.0f); }

// Reflects about the grid's middle: x = 15 becomes 85.
Vector2 Mirrored(Vector2 point) { return {100.0f - point.x, point.y}; }

// The undo arrow: a bow over the top that ends in a head pointing down on the left.
IconCanvas& UndoArrow(IconCanvas& canvas, bool mirrored) {
  std::vector<Vector2> bow;
  constexpr int Steps = 40;
  for (int step = 0; step <= Steps; ++step) {
    // Sweeps from -50 to 180 degrees, so the bow ends at (30, 44), inside the head, which hides
    // the stroke's round cap.
    const float angle = (-50.0f + 230.0f * static_cast<float>(step) / Steps) * std::numbers::pi_v<float> / 180.0f;
    bow.push_back({56.0f + 26.0f * std::cos(angle), 44.0f + 26.0f * std::sin(angle)});
  }
  std::vector<Vector2> head{{15.0f, 50.0f}, {45.0f, 50.0f}, {30.0f, 24.0f}};
  if (mirrored) {
    // Redo mirrors the points, not the finished picture, so both arrows keep the same weight and
    // smoothness.
    for (auto& point : bow) point = Mirrored(point);
    for (auto& point : head) point = Mirrored(point);
  }
  return canvas.Polyline(bow, 9.0f).Polygon(head);
}

}  // namespace

std::shared_ptr<Engine::Texture2D> Pen(int pixels) {
  auto canvas = Grid(pixels);
  // The shaft lies along the diagonal with the tip at its lower left. Both erased strokes run
  // straight across it: the first parts the tip from the shaft, the second marks a band near the
  // far end.
  canvas.Box({58.0f, 58.0f}, {33.0f, 11.0f}, 45.0f, 3.0f)
      .Polygon({{14.0f, 14.0f}, {24.0f, 40.0f}, {40.0f, 24.0f}})
      .Erase()
      .Line({22.0f, 46.0f}, {46.0f, 22.0f}, 4.0f)
      .Line({66.0f, 90.0f}, {90.0f, 66.0f}, 3.0f);
  return canvas.Picture();
}

std::shared_ptr<Engine::Texture2D> Chalk(int pixels) {
  auto canvas = Grid(pixels);
  canvas.Box({62.0f, 62.0f}, {28.0f, 12.0f}, 35.0f, 5.0f)
      .Polyline({{12.0f, 26.0f}, {22.0f, 36.0f}, {30.0f, 22.0f}, {40.0f, 34.0f}, {48.0f, 20.0f}}, 6.0f);
  return canvas.Picture();
}

std::shared_ptr<Engine::Texture2D> Eraser(int pixels) {
  auto canvas = Grid(pixels);
  // The erased stroke crosses the tilted block at a right angle and splits it in two; it stays
  // clear of the ground line painted before it.
  canvas.Box({54.0f, 56.0f}, {32.0f, 17.0f}, 40.0f, 6.0f)
      .Line({14.0f, 13.0f}, {86.0f, 13.0f}, 5.0f)
      .Erase()
      .Line({37.0f, 73.0f}, {55.0f, 52.0f}, 4.0f);
  return canvas.Picture();
}

std::shared_ptr<Engine::Texture2D> Swatch(int pixels) {
  auto canvas = Grid(pixels);
  canvas.Disc({50.0f, 50.0f}, 40.0f);
  return canvas.Picture();
}

std::shared_ptr<Engine::Texture2D> Stroke(int step, int pixels) {
  constexpr float Widths[] = {5.0f, 12.0f, 22.0f};
  // The step indexes the table directly, so callers must pass 0, 1 or 2.
  const float width = Widths[step];
  std::vector<Vector2> wave;
  constexpr int Steps = 48;
  for (int index = 0; index <= Steps; ++index) {
    const float t = static_cast<float>(index) / Steps;
    // One full sine period from x = 18 to 82. The thickest stroke adds 11 at each end, reaching 7
    // and 93, so it still fits the grid; a wider one needs a shorter wave.
    wave.push_back({18.0f + 64.0f * t, 50.0f + 16.0f * std::sin(t * 2.0f * std::numbers::pi_v<float>)});
  }
  auto canvas = Grid(pixels);
  canvas.Polyline(wave, width);
  return canvas.Picture();
}

std::shared_ptr<Engine::Texture2D> Undo(int pixels) {
  auto canvas = Grid(pixels);
  return UndoArrow(canvas, false).Picture();
}

std::shared_ptr<Engine::Texture2D> Redo(int pixels) {
  auto canvas = Grid(pixels);
  return UndoArrow(canvas, true).Picture();
}

std::shared_ptr<Engine::Texture2D> Clear(int pixels) {
  auto canvas = Grid(pixels);
  // The lid's stroke ends at y = 72 and the body starts at 68, which leaves a visible gap. The
  // outer two grooves lean inwards with the tapering sides.
  canvas.Line({20.0f, 76.0f}, {80.0f, 76.0f}, 8.0f)
      .Line({40.0f, 86.0f}, {60.0f, 86.0f}, 7.0f)
      .Polygon({{26.0f, 68.0f}, {74.0f, 68.0f}, {68.0f, 12.0f}, {32.0f, 12.0f}})
      .Erase()
      .Line({40.0f, 58.0f}, {41.5f, 24.0f}, 5.0f)
      .Line({50.0f, 58.0f}, {50.0f, 24.0f}, 5.0f)
      .Line({60.0f, 58.0f}, {58.5f, 24.0f}, 5.0f);
  return canvas.Picture();
}

std::shared_ptr<Engine::Texture2D> Save(int pixels) {
  auto canvas = Grid(pixels);
  // The shaft stops at y = 44, inside the arrowhead that spans 50 to 27, so its round end does not
  // show. The last stroke is a tray open at the top.
  canvas.Line({50.0f, 86.0f}, {50.0f, 44.0f}, 9.0f)
      .Polygon({{29.0f, 50.0f}, {71.0f, 50.0f}, {50.0f, 27.0f}})
      .Polyline({{16.0f, 40.0f}, {16.0f, 14.0f}, {84.0f, 14.0f}, {84.0f, 40.0f}}, 8.0f);
  return canvas.Picture();
}

std::shared_ptr<Engine::Texture2D> Share(int pixels) {
  auto canvas = Grid(pixels);
  // The discs cover the line ends. Since painting keeps the greater coverage, the joints show no
  // seam.
  canvas.Line({28.0f, 50.0f}, {72.0f, 78.0f}, 6.0f)
      .Line({28.0f, 50.0f}, {72.0f, 22.0f}, 6.0f)
      .Disc({72.0f, 78.0f}, 13.0f)
      .Disc({28.0f, 50.0f}, 13.0f)
      .Disc({72.0f, 22.0f}, 13.0f);
  return canvas.Picture();
}

std::shared_ptr<Engine::Texture2D> Back(int pixels) {
  auto canvas = Grid(pixels);
  canvas.Line({82.0f, 50.0f}, {24.0f, 50.0f}, 9.0f).Polyline({{48.0f, 76.0f}, {22.0f, 50.0f}, {48.0f, 24.0f}}, 9.0f);
  return canvas.Picture();
}

std::shared_ptr<Engine::Texture2D> Chevron(int pixels) {
  auto canvas = Grid(pixels);
  // The heights 62 and 38 lie evenly about the middle, so turning the image half round does not
  // shift the arrow.
  canvas.Polyline({{24.0f, 62.0f}, {50.0f, 38.0f}, {76.0f, 62.0f}}, 10.0f);
  return canvas.Picture();
}

std::shared_ptr<Engine::Texture2D> Close(int pixels) {
  auto canvas = Grid(pixels);
  canvas.Line({27.0f, 27.0f}, {73.0f, 73.0f}, 9.0f).Line({27.0f, 73.0f}, {73.0f, 27.0f}, 9.0f);
  return canvas.Picture();
}

std::shared_ptr<Engine::Texture2D> Disc(int pixels) {
  auto canvas = Grid(pixels);
  canvas.Disc({50.0f, 50.0f}, 50.0f);
  return canvas.Picture();
}

std::shared_ptr<Engine::Texture2D> Ring(int pixels, float width) {
  auto canvas = Grid(pixels);
  // The rim's middle is drawn in by half the width so that its outer edge touches the square: a
  // width of 14 gives radius 43 and fills from 36 to 50.
  canvas.Ring({50.0f, 50.0f}, 50.0f - width / 2.0f, width);
  return canvas.Picture();
}

std::shared_ptr<Engine::Texture2D> OpenRing(int pixels) {
  auto canvas = Grid(pixels);
  // The open quarter is the lower right one, from 270 to 360 degrees. The rim reaches out to 48,
  // leaving 2 units for the soft edge.
  canvas.Arc({50.0f, 50.0f}, 42.0f, 0.0f, 270.0f, 12.0f);
  return canvas.Picture();
}

std::shared_ptr<Engine::Texture2D> RoundedSquare(int pixels) {
  auto canvas = Grid(pixels);
  // Half sizes of 50 fill the whole grid, so only the corners stay transparent.
  canvas.Box({50.0f, 50.0f}, {50.0f, 50.0f}, 0.0f, 24.0f);
  return canvas.Picture();
}

std::shared_ptr<Engine::Texture2D> RoundedRect(int width, int height, float cornerPixels, bool squareBottom) {
  const auto w = static_cast<float>(width);
  const auto h = static_cast<float>(height);
  // At one pixel per unit the corner radius is in pixels too, and stays circular when width and
  // height differ.
  IconCanvas canvas({w, h}, 1.0f);
  // A square bottom: the rectangle reaches below the picture, so its lower corners fall outside.
  const float extra = squareBottom ? cornerPixels : 0.0f;
  // The top edge stays at h while the bottom drops by extra. With a height of 100 and corners of
  // 20, the centre is 40 and the half height 60, so the box spans -20 to 100.
  canvas.Box({w / 2.0f, (h - extra) / 2.0f}, {w / 2.0f, (h + extra) / 2.0f}, 0.0f, cornerPixels);
  return canvas.Picture();
}

std::shared_ptr<Engine::Texture2D> UpwardShadow(int height, float alpha) {
  // One column is enough, because the fade depends on height alone.
  auto shadow = std::make_shared<Engine::Texture2D>(1, height, Engine::TextureFormat::RGBA32, false);
  for (int y = 0; y < height; ++y) {
    const float fade = 1.0f - (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
    // Squaring makes the shadow drop quickly near the bottom and thin out gently above. With a
    // height of 10, the lowest row keeps about 0.9 of alpha and the top row 0.0025.
    shadow->SetPixel(0, y, Engine::Color(0.0f, 0.0f, 0.0f, alpha * fade * fade));
  }
  shadow->Apply();
  return shadow;
}

}  // namespace Tabula::App::Icons
