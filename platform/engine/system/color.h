#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>

#include "platform/engine/system/to_text.h"

// Colours of the engine: Color with four floats in 0..1 for tints and tweens, Color32 with four bytes
// for pixels. Converting between them is explicit, since a float colour loses precision on the way.
namespace Engine {

struct Color32;

struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;

  constexpr Color() = default;
  constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}
  // Each channel as byte / 255.
  explicit constexpr Color(Color32 pixel);

  friend constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
  friend constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
  friend constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
  friend constexpr Color operator*(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a * k}; }
  friend constexpr Color operator*(float k, Color c) { return c * k; }
  friend constexpr Color operator/(Color c, float k) { return {c.r / k, c.g / k, c.b / k, c.a / k}; }
  friend constexpr bool operator==(Color, Color) = default;

  // Scales the colour channels and keeps the alpha, as a darkened tint needs.
  constexpr Color RGBMultiplied(float k) const { return {r * k, g * k, b * k, a}; }

  static constexpr Color LerpUnclamped(Color from, Color to, float t) { return from + (to - from) * t; }
  static constexpr Color Lerp(Color from, Color to, float t) {
    return LerpUnclamped(from, to, std::clamp(t, 0.0f, 1.0f));
  }

  std::string ToString() const {
    return "RGBA(" + ToText(r) + ", " + ToText(g) + ", " + ToText(b) + ", " + ToText(a) + ")";
  }
};

struct Color32 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;

  constexpr Color32() = default;
  constexpr Color32(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
      : r(red), g(green), b(blue), a(alpha) {}
  // Each channel as round(clamp01(value) * 255); NaN becomes 0.
  explicit Color32(Color c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

  friend constexpr bool operator==(Color32, Color32) = default;

  std::string ToString() const {
    return "RGBA(" + ToText(r) + ", " + ToText(g) + ", " + ToText(b) + ", " + ToText(a) + ")";
  }

  static std::uint8_t ToByte(float value) {
    if (!(value > 0.0f)) return 0;
    return static_cast<std::uint8_t>(std::round(std::min(value, 1.0f) * 255.0f));
  }
};

static_assert(sizeof(Color32) == 4, "Color32 must stay layout-compatible with RGBA byte buffers");

constexpr Color::Color(Color32 pixel)
    : r(pixel.r / 255.0f), g(pixel.g / 255.0f), b(pixel.b / 255.0f), a(pixel.a / 255.0f) {}

inline std::ostream& operator<<(std::ostream& out, const Color& c) { return out << c.ToString(); }
inline std::ostream& operator<<(std::ostream& out, const Color32& c) { return out << c.ToString(); }

}  // namespace Engine
