#pragma once

#include <cmath>

#include "platform/engine/system/vector.h"

namespace Tabula::Slate::Delivery {

// One quadratic piece of a stroke's curve: from the midpoint before the middle sample to the midpoint
// after it, pulled towards the middle sample, so consecutive pieces meet smoothly. Everything is single
// precision on purpose: which pixel a point truncates to depends on it.
//
// B(t) = (1 - t)^2 begin + 2 (1 - t) t handle + t^2 end and B'(t) = (2t - 2) begin + (2 - 4t) handle + 2t end
// are evaluated as interpolations between the control points (de Casteljau). Summing the three weighted
// terms instead lets the weights add up to slightly less than 1 in single precision, so a horizontal stroke
// at y = 100 would reach y = 99.99999 and truncate into row 99; interpolating keeps a coordinate that all
// three control points share exact.
struct BezierPiece {
  Engine::Vector2 begin;
  Engine::Vector2 handle;
  Engine::Vector2 end;

  // The piece that belongs to p1, between the samples before (p0) and after (p2) it.
  static BezierPiece Around(Engine::Vector2 p0, Engine::Vector2 p1, Engine::Vector2 p2) {
    return {p0 + (p1 - p0) * 0.5f, p1, p1 + (p2 - p1) * 0.5f};
  }

  Engine::Vector2 PointAt(float t) const { return Lerp(Lerp(begin, handle, t), Lerp(handle, end, t), t); }

  Engine::Vector2 TangentAt(float t) const { return (Lerp(handle, end, t) - Lerp(begin, handle, t)) * 2.0f; }

 private:
  static Engine::Vector2 Lerp(Engine::Vector2 from, Engine::Vector2 to, float t) { return from + (to - from) * t; }
};

inline float Length(Engine::Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// Far more curve parameters than a piece of the largest board needs: the bound keeps a piece that is
// not finite or absurdly long from looping for ever.
inline constexpr float MaxBezierSteps = 131072.0f;

// Visits the curve parameters painted for a piece: about one a pixel of its control polygon, at least
// two and at most MaxBezierSteps, accumulated step by step. t = 1 is never visited, since the next
// piece starts there.
template <typename Visit>
void CalculateBezierPoints(const BezierPiece& piece, Visit&& visit) {
  float count = Length(piece.begin - piece.handle) + Length(piece.end - piece.handle);
  if (count < 2.0f) count = 2.0f;
  if (!(count <= MaxBezierSteps)) count = MaxBezierSteps;
  const float step = 1.0f / count;
  float t = 0.0f;
  for (int i = 0; static_cast<float>(i) < count; ++i) {
    visit(t);
    t += step;
  }
}

}  // namespace Tabula::Slate::Delivery
