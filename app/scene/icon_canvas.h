#pragma once

#include <memory>
#include <vector>

#include "platform/engine/system/vector.h"
#include "platform/engine/texture/texture2d.h"

namespace Tabula::App {

// Draws a picture from shapes: white on transparent with smooth edges, for images to tint with their
// colour. Shapes are given in design units, y up, on a canvas of designSize units; each is painted at
// once, adding to what is there, or cutting it away while erasing.
class IconCanvas {
 public:
  IconCanvas(Engine::Vector2 designSize, float pixelsPerUnit);

  // Later shapes cut away instead of adding, until Paint.
  IconCanvas& Erase();
  IconCanvas& Paint();

  IconCanvas& Disc(Engine::Vector2 centre, float radius);
  IconCanvas& Ring(Engine::Vector2 centre, float radius, float width);
  // A stroke with round ends.
  IconCanvas& Line(Engine::Vector2 from, Engine::Vector2 to, float width);
  IconCanvas& Polyline(const std::vector<Engine::Vector2>& points, float width);
  // Counter-clockwise from fromDegrees to toDegrees, 0 pointing right.
  IconCanvas& Arc(Engine::Vector2 centre, float radius, float fromDegrees, float toDegrees, float width);
  IconCanvas& Polygon(const std::vector<Engine::Vector2>& points);
  // A rectangle turned by degrees about its centre, with rounded corners.
  IconCanvas& Box(Engine::Vector2 centre, Engine::Vector2 halfSize, float degrees, float cornerRadius);

  std::shared_ptr<Engine::Texture2D> Picture() const;

 private:
  // distance(point) is the signed distance to the shape's edge in design units, negative inside.
  template <typename Distance>
  IconCanvas& Shape(const Distance& distance);

  int width_;
  int height_;
  float pixelsPerUnit_;
  bool erasing_ = false;
  std::vector<float> coverage_;
};

}  // namespace Tabula::App
