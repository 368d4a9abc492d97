#pragma once

#include <set>
#include <string>
#include <utility>

#include "platform/engine/system/color.h"
#include "platform/engine/system/vector.h"
#include "platform/engine/texture/texture2d.h"

namespace Tabula::Slate::Testing {

using Pixel = std::pair<int, int>;  // (x, y)
using PixelSet = std::set<Pixel>;

inline constexpr Engine::Color32 White{255, 255, 255, 255};
inline constexpr Engine::Color32 Black{0, 0, 0, 255};

// A texture of the given size in white, as a board starts.
inline Engine::Texture2D& FillWhite(Engine::Texture2D& texture) {
  for (int y = 0; y < texture.height(); ++y)
    for (int x = 0; x < texture.width(); ++x) texture.SetPixel(x, y, White);
  texture.ClearDirtyRows();
  return texture;
}

inline Engine::Color32 PixelAt(const Engine::Texture2D& texture, int x, int y) {
  const auto row = texture.Row(y);
  const auto at = static_cast<std::size_t>(x) * Engine::BytesPerPixel(texture.format());
  return Engine::Color32(row[at], row[at + 1], row[at + 2], 255);
}

// Every pixel that is not background.
inline PixelSet Painted(const Engine::Texture2D& texture, Engine::Color32 background = White) {
  PixelSet painted;
  for (int y = 0; y < texture.height(); ++y)
    for (int x = 0; x < texture.width(); ++x)
      if (PixelAt(texture, x, y) != background) painted.insert({x, y});
  return painted;
}

// The pixels strictly closer than radius to the centre, worked out independently of the brush.
inline PixelSet Disc(Engine::Vector2 center, int radius) {
  PixelSet disc;
  for (int x = static_cast<int>(center.x) - radius - 1; x <= static_cast<int>(center.x) + radius + 1; ++x)
    for (int y = static_cast<int>(center.y) - radius - 1; y <= static_cast<int>(center.y) + radius + 1; ++y) {
      const double dx = center.x - x;
      const double dy = center.y - y;
      if (dx * dx + dy * dy < static_cast<double>(radius) * radius) disc.insert({x, y});
    }
  return disc;
}

inline PixelSet Union(PixelSet a, const PixelSet& b) {
  a.insert(b.begin(), b.end());
  return a;
}

// Empty when the sets agree; otherwise the first few pixels each one lacks, readable in a failure.
inline std::string Difference(const PixelSet& actual, const PixelSet& expected) {
  auto list = [](const PixelSet& from, const PixelSet& without) {
    std::string text;
    int shown = 0;
    for (const Pixel& p : from)
      if (!without.contains(p) && shown++ < 12)
        text += " (" + std::to_string(p.first) + "," + std::to_string(p.second) + ")";
    return shown == 0 ? std::string() : std::to_string(shown) + text;
  };
  const std::string missing = list(expected, actual);
  const std::string extra = list(actual, expected);
  if (missing.empty() && extra.empty()) return "";
  return "missing " + (missing.empty() ? "0" : missing) + "; extra " + (extra.empty() ? "0" : extra);
}

inline PixelSet Rectangle(int left, int bottom, int right, int top) {
  PixelSet rectangle;
  for (int x = left; x <= right; ++x)
    for (int y = bottom; y <= top; ++y) rectangle.insert({x, y});
  return rectangle;
}

}  // namespace Tabula::Slate::Testing
