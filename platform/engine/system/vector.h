/*
 * Gives the engine plain aggregates of two, three and four floats, whose operators return new
 * values and change neither operand. Printing takes one path: operator<< writes what ToString
 * builds, and ToString joins the ToText form of each component. Having ToString also makes each
 * type satisfy HasToString, so ToText accepts a whole vector and gives the same text.
 */
#pragma once

#include <ostream>
#include <string>

#include "platform/engine/system/to_text.h"

// Small value vectors of the engine: positions, scales and four-component tween values.
// Arithmetic is component by component in single precision; equality is exact.
namespace Engine {

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vector2 operator*(Vector2 v, float k) { return {v.x * k, v.y * k}; }
  friend constexpr Vector2 operator*(float k, Vector2 v) { return v * k; }
  // Components compare as floats do: 0 equals -0, though the two print differently, and a vector
  // holding a NaN is unequal even to itself.
  friend constexpr bool operator==(Vector2, Vector2) = default;

  // Vector2{1.0f, 0.5f} gives "(1, 0.5)".
  std::string ToString() const { return "(" + ToText(x) + ", " + ToText(y) + ")"; }
};

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend constexpr Vector3 operator*(Vector3 v, float k) { return {v.x * k, v.y * k, v.z * k}; }
  friend constexpr Vector3 operator*(float k, Vector3 v) { return v * k; }
  friend constexpr bool operator==(Vector3, Vector3) = default;

  std::string ToString() const { return "(" + ToText(x) + ", " + ToText(y) + ", " + ToText(z) + ")"; }
};

struct Vector4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  // w is added like the other three components, with no special role as a homogeneous coordinate.
  friend constexpr Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
  friend constexpr Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
  friend constexpr Vector4 operator*(Vector4 v, float k) { return {v.x * k, v.y * k, v.z * k, v.w * k}; }
  friend constexpr Vector4 operator*(float k, Vector4 v) { return v * k; }
  friend constexpr bool operator==(Vector4, Vector4) = default;

  std::string ToString() const {
    return "(" + ToText(x) + ", " + ToText(y) + ", " + ToText(z) + ", " + ToText(w) + ")";
  }
};

// The text goes out as one finished string, so the stream's precision has no effect on the numbers
// and a set width pads the whole vector.
inline std::ostream& operator<<(std::ostream& out, const Vector2& v) { return out << v.ToString(); }
inline std::ostream& operator<<(std::ostream& out, const Vector3& v) { return out << v.ToString(); }
inline std::ostream& operator<<(std::ostream& out, const Vector4& v) { return out << v.ToString(); }

}  // namespace Engine
