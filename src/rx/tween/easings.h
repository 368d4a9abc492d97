#pragma once

#include <functional>

#include "platform/engine/system/vector.h"

namespace Orvane::Utils::easings {

// Maps normalised time to normalised progress.
using Easing = std::function<float(float)>;

// Easing functions and the interpolation helpers that apply them, all in single precision.
// The easings themselves do not clamp: Back overshoots, Expo misses both end points by 2^-10.
class Easings final {
 public:
  Easings() = delete;

  static float Linear(float t);
  static float QuadIn(float t);
  static float QuadOut(float t);
  static float CubicIn(float t);
  static float CubicOut(float t);
  static float QuartIn(float t);
  static float QuartOut(float t);
  static float QuintIn(float t);
  static float QuintOut(float t);
  static float SineIn(float t);
  static float SineOut(float t);
  static float ExpoIn(float t);
  static float ExpoOut(float t);
  static float CircIn(float t);
  static float CircOut(float t);
  static float BackIn(float t);
  static float BackOut(float t);
  static float BackInOut(float t);

  static float QuadInOut(float t);
  static float CubicInOut(float t);
  static float QuartInOut(float t);
  static float QuintInOut(float t);
  static float SineInOut(float t);
  static float ExpoInOut(float t);
  static float CircInOut(float t);

  // easeIn runs the first half of the time up to half the progress, easeOut the rest.
  static float InOut(float t, const Easing& easeIn, const Easing& easeOut);
  // easeIn covers time 0..tmid and progress 0..fmid; easeOut covers the remainder.
  static float InOut(float tmid, float fmid, float t, const Easing& easeIn, const Easing& easeOut);

  // From a to b (or from a by d) at easing(t), with t clamped to 0..1 first.
  static float FromTo(float a, float b, float t, const Easing& easing);
  static Engine::Vector3 FromTo(Engine::Vector3 a, Engine::Vector3 b, float t, const Easing& easing);
  static Engine::Vector4 FromTo(Engine::Vector4 a, Engine::Vector4 b, float t, const Easing& easing);
  static float FromDist(float a, float d, float t, const Easing& easing);
  static Engine::Vector3 FromDist(Engine::Vector3 a, Engine::Vector3 d, float t, const Easing& easing);
  static Engine::Vector4 FromDist(Engine::Vector4 a, Engine::Vector4 d, float t, const Easing& easing);
};

}  // namespace Orvane::Utils::easings
