/*
 * Rasterises shapes through signed distances. Each shape method supplies a function giving a
 * point's distance to its outline, and Shape evaluates it at every pixel centre and merges the
 * result into a shared buffer of coverage from 0 to 1. Order matters once erasing is used, since a
 * cut affects only what is already painted. Picture turns the buffer into alpha and leaves the
 * canvas unchanged, so drawing can go on afterwards.
 */
#include "app/scene/icon_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace Tabula::App {
namespace {

using Engine::Vector2;

float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
float Length(Vector2 v) { return std::sqrt(Dot(v, v)); }

// Projects p onto the line through a and b and clamps to the ends, which gives strokes their round
// caps. When a equals b the division is skipped and the result is the distance to a.
float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
  const Vector2 ab = b - a;
  const float lengthSquared = Dot(ab, ab);
  const float t = lengthSquared > 0.0f ? std::clamp(Dot(p - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
  return Length(p - (a + ab * t));
}

Vector2 Rotated(Vector2 v, float radians) {
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

float Radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }

}  // namespace

// The size is rounded to whole pixels: 100 units at 0.72 pixels per unit make 72. The buffer's
// size is computed from width_ and height_, so both must stay declared before coverage_.
IconCanvas::IconCanvas(Vector2 designSize, float pixelsPerUnit)
    : width_(static_cast<int>(std::lround(designSize.x * pixelsPerUnit))),
      height_(static_cast<int>(std::lround(designSize.y * pixelsPerUnit))),
      pixelsPerUnit_(pixelsPerUnit),
      coverage_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0.0f) {}

IconCanvas& IconCanvas::Erase() {
  erasing_ = true;
  return *this;
}

IconCanvas& IconCanvas::Paint() {
  erasing_ = false;
  return *this;
}

// The distance is scaled to pixels before the edge is softened, so the edge is equally sharp at
// any scale. At 2 pixels per unit, a point 0.1 units outside gives a cover of 0.5 - 0.2 = 0.3.
template <typename Distance>
IconCanvas& IconCanvas::Shape(const Distance& distance) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const Vector2 centre{(static_cast<float>(x) + 0.5f) / pixelsPerUnit_,
                           (static_cast<float>(y) + 0.5f) / pixelsPerUnit_};
      // One pixel of soft edge: half a pixel either side of the outline.
      const float cover = std::clamp(0.5f - distance(centre) * pixelsPerUnit_, 0.0f, 1.0f);
      float& pixel =
          coverage_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
      // Taking the greater value instead of a sum keeps overlaps within 1. Erasing caps the pixel:
      // a cover of 0.3 leaves at most 0.7.
      pixel = erasing_ ? std::min(pixel, 1.0f - cover) : std::max(pixel, cover);
    }
  return *this;
}

IconCanvas& IconCanvas::Disc(Vector2 centre, float radius) {
  return Shape([=](Vector2 p) { return Length(p - centre) - radius; });
}

IconCanvas& IconCanvas::Ring(Vector2 centre, float radius, float width) {
  // The radius runs along the middle of the rim: radius 40 and width 10 fill from 35 to 45.
  return Shape([=](Vector2 p) { return std::abs(Length(p - centre) - radius) - width / 2.0f; });
}

IconCanvas& IconCanvas::Line(Vector2 from, Vector2 to, float width) {
  return Shape([=](Vector2 p) { return SegmentDistance(p, from, to) - width / 2.0f; });
}

IconCanvas& IconCanvas::Polyline(const std::vector<Vector2>& points, float width) {
  // Needs at least one point; a single one gives a dot. Capturing by reference is fine because
  // Shape finishes before this returns.
  return Shape([&](Vector2 p) {
    float nearest = Length(p - points.front());
    for (std::size_t index = 1; index < points.size(); ++index)
      nearest = std::min(nearest, SegmentDistance(p, points[index - 1], points[index]));
    return nearest - width / 2.0f;
  });
}

IconCanvas& IconCanvas::Arc(Vector2 centre, float radius, float fromDegrees, float toDegrees, float width) {
  std::vector<Vector2> points;
  constexpr int Steps = 48;
  // Both ends are included, so 48 straight pieces join 49 points.
  for (int step = 0; step <= Steps; ++step) {
    const float angle = Radians(fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(step) / Steps);
    points.push_back({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
  }
  return Polyline(points, width);
}

IconCanvas& IconCanvas::Polygon(const std::vector<Vector2>& points) {
  return Shape([&](Vector2 p) {
    // Starts with the closing edge from the last point to the first, so the list must not be empty
    // and need not repeat its first point.
    float nearest = SegmentDistance(p, points.back(), points.front());
    bool inside = false;
    for (std::size_t index = 0, previous = points.size() - 1; index < points.size(); previous = index++) {
      const Vector2 a = points[previous];
      const Vector2 b = points[index];
      nearest = std::min(nearest, SegmentDistance(p, a, b));
      // Flips once for each edge crossed to the right of p, so an odd count means inside,
      // whichever way the points wind. The first test also rejects level edges, which keeps the
      // divisor from being zero.
      if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (b.x - a.x) * (p.y - a.y) / (b.y - a.y)) inside = !inside;
    }
    return inside ? -nearest : nearest;
  });
}

IconCanvas& IconCanvas::Box(Vector2 centre, Vector2 halfSize, float degrees, float cornerRadius) {
  // The point is turned backwards into the box's own axes instead of turning the box.
  const float turn = Radians(-degrees);
  return Shape([=](Vector2 p) {
    const Vector2 local = Rotated(p - centre, turn);
    // Measures from a box shrunk by the corner radius, which the last step adds back. With half
    // sizes 10 and a radius of 2, the point (10, 0) gives q = (2, -8) and a distance of 2 + 0 - 2
    // = 0, exactly on the edge.
    const Vector2 q{std::abs(local.x) - halfSize.x + cornerRadius, std::abs(local.y) - halfSize.y + cornerRadius};
    const Vector2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - cornerRadius;
  });
}

std::shared_ptr<Engine::Texture2D> IconCanvas::Picture() const {
  auto picture = std::make_shared<Engine::Texture2D>(width_, height_, Engine::TextureFormat::RGBA32, false);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const float cover =
          coverage_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
      picture->SetPixel(x, y, Engine::Color32(255, 255, 255, Engine::Color32::ToByte(cover)));
    }
  picture->Apply();
  return picture;
}

}  // namespace Tabula::App
