#include "platform/engine/core/animation_curve.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "platform/engine/system/exceptions.h"

namespace Engine {

namespace {

bool EarlierThan(float time, const Keyframe& key) { return time < key.time; }

// A key at a time that is not a number would have no place in the order and break every lookup.
void RequireOrderable(const Keyframe& key, const char* paramName) {
  if (std::isnan(key.time)) throw ArgumentException("A key's time must be a number.", paramName);
}

}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  for (const Keyframe& key : keys_) RequireOrderable(key, "keys");
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

std::size_t AnimationCurve::AddKey(Keyframe key) {
  RequireOrderable(key, "key");
  auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time, EarlierThan);
  return static_cast<std::size_t>(std::distance(keys_.begin(), keys_.insert(at, key)));
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (std::isnan(time)) return time;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;

  // Strictly inside the keys' span, so the segment [from, to] exists and has a positive length,
  // even where several keys share a time.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time, EarlierThan);
  const Keyframe& from = *std::prev(next);
  const Keyframe& to = *next;

  const float span = to.time - from.time;
  const float s = (time - from.time) / span;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float h10 = s3 - 2.0f * s2 + s;
  const float h01 = -2.0f * s3 + 3.0f * s2;
  const float h11 = s3 - s2;
  return h00 * from.value + h10 * span * from.outTangent + h01 * to.value + h11 * span * to.inTangent;
}

}  // namespace Engine
