/*
 * Computes easing curves as plain float formulas and interpolates floats and vectors with them.
 * Several out curves are written through u = t - 1, which runs from -1 to 0. The in-out curves,
 * except Back, are joined by InOut from an in and an out curve. FromTo and FromDist share one
 * template body each, so their overloads cannot drift apart.
 */
#include "src/rx/tween/easings.h"

#include <algorithm>
#include <cmath>

namespace Orvane::Utils::easings {

namespace {

constexpr float HalfPi = 1.5707964f;
constexpr float Pi = 3.1415927f;
// The classic back overshoot s, s + 1, the in-out overshoot s × 1.525, that + 1, and twice that.
constexpr float BackS = 1.70158f;
constexpr float BackS1 = 2.70158f;
constexpr float BackInOutS = 2.5949094f;
constexpr float BackInOutS1 = 3.5949094f;
constexpr float BackInOutS1Twice = 7.189819f;

// NaN fails both comparisons and comes out as NaN.
float Clamp01(float t) { return t < 0.0f ? 0.0f : std::min(t, 1.0f); }

// One body for every value type that has +, - and * float.
template <typename V>
V FromToOf(V a, V b, float t, const Easing& easing) {
  // Only the time is clamped, not the eased result, so an overshooting easing passes b. From 10 to
  // 20 with QuadIn at t 0.5 gives 10 * 0.25 + 10 = 12.5.
  return (b - a) * easing(Clamp01(t)) + a;
}

// Here d is an offset, not an end point: a 10 and d 20 end at 30.
template <typename V>
V FromDistOf(V a, V d, float t, const Easing& easing) {
  return d * easing(Clamp01(t)) + a;
}

}  // namespace

float Easings::Linear(float t) { return t; }
float Easings::QuadIn(float t) { return t * t; }
// Equals 2t - t²: t 0.5 gives -1.5 * -0.5 = 0.75.
float Easings::QuadOut(float t) { return (t - 2.0f) * -t; }
float Easings::CubicIn(float t) { return t * t * t; }

float Easings::CubicOut(float t) {
  const float u = t - 1.0f;
  return u * u * u + 1.0f;
}

float Easings::QuartIn(float t) { return t * t * t * t; }

float Easings::QuartOut(float t) {
  const float u = t - 1.0f;
  // The even power loses the sign of u, hence the negation: t 0.5 gives -(0.0625 - 1) = 0.9375.
  return -(u * u * u * u - 1.0f);
}

float Easings::QuintIn(float t) { return t * t * t * t * t; }

float Easings::QuintOut(float t) {
  const float u = t - 1.0f;
  return u * u * u * u * u + 1.0f;
}

float Easings::SineIn(float t) { return 1.0f - std::cos(t * HalfPi); }
float Easings::SineOut(float t) { return std::sin(t * Pi * 0.5f); }
float Easings::ExpoIn(float t) { return std::exp2(10.0f * (t - 1.0f)); }
float Easings::ExpoOut(float t) { return 1.0f - std::exp2(-10.0f * t); }
// Needs t within -1..1; outside it the root is taken of a negative number and gives NaN.
float Easings::CircIn(float t) { return 1.0f - std::sqrt(1.0f - t * t); }

float Easings::CircOut(float t) {
  const float u = t - 1.0f;
  return std::sqrt(1.0f - u * u);
}

// Dips below zero before rising: t 0.5 gives about 0.338 - 0.425 = -0.088.
float Easings::BackIn(float t) { return BackS1 * t * t * t - BackS * t * t; }

float Easings::BackOut(float t) {
  const float u = t - 1.0f;
  return BackS1 * u * u * u + BackS * u * u + 1.0f;
}

// Both branches give 0.5 at t 0.5, so the curve has no jump where they meet.
float Easings::BackInOut(float t) {
  if (t < 0.5f) {
    const float d = 2.0f * t;
    return 0.5f * (d * d) * (BackInOutS1Twice * t - BackInOutS);
  }
  const float a = 2.0f * t - 2.0f;
  return 0.5f * (a * a * (BackInOutS1 * a + BackInOutS) + 2.0f);
}

float Easings::QuadInOut(float t) { return InOut(t, QuadIn, QuadOut); }
float Easings::CubicInOut(float t) { return InOut(t, CubicIn, CubicOut); }
float Easings::QuartInOut(float t) { return InOut(t, QuartIn, QuartOut); }
float Easings::QuintInOut(float t) { return InOut(t, QuintIn, QuintOut); }
float Easings::SineInOut(float t) { return InOut(t, SineIn, SineOut); }
float Easings::ExpoInOut(float t) { return InOut(t, ExpoIn, ExpoOut); }
float Easings::CircInOut(float t) { return InOut(t, CircIn, CircOut); }

float Easings::InOut(float t, const Easing& easeIn, const Easing& easeOut) {
  return InOut(0.5f, 0.5f, t, easeIn, easeOut);
}

// FromTo clamps the rescaled time, so curves built here hold their end values for t outside 0..1.
// tmid must stay below 1 if t can reach it, because the second part divides by 1 - tmid. With tmid
// 0.25, fmid 0.4 and linear curves, t 0.625 is 0.375 / 0.75 = 0.5 of the second part, giving 0.4 +
// 0.6 * 0.5 = 0.7.
float Easings::InOut(float tmid, float fmid, float t, const Easing& easeIn, const Easing& easeOut) {
  if (t < tmid) return FromTo(0.0f, fmid, t / tmid, easeIn);
  return FromTo(fmid, 1.0f, (t - tmid) / (1.0f - tmid), easeOut);
}

float Easings::FromTo(float a, float b, float t, const Easing& easing) { return FromToOf(a, b, t, easing); }

Engine::Vector3 Easings::FromTo(Engine::Vector3 a, Engine::Vector3 b, float t, const Easing& easing) {
  return FromToOf(a, b, t, easing);
}

Engine::Vector4 Easings::FromTo(Engine::Vector4 a, Engine::Vector4 b, float t, const Easing& easing) {
  return FromToOf(a, b, t, easing);
}

float Easings::FromDist(float a, float d, float t, const Easing& easing) { return FromDistOf(a, d, t, easing); }

Engine::Vector3 Easings::FromDist(Engine::Vector3 a, Engine::Vector3 d, float t, const Easing& easing) {
  return FromDistOf(a, d, t, easing);
}

Engine::Vector4 Easings::FromDist(Engine::Vector4 a, Engine::Vector4 d, float t, const Easing& easing) {
  return FromDistOf(a, d, t, easing);
}

}  // namespace Orvane::Utils::easings
