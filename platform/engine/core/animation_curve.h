#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace Engine {

// One key of a curve: the value at a time, with the slopes (value per second) arriving and leaving.
struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;
};

// A key-framed curve: cubic Hermite between neighbouring keys, constant before the first key and
// after the last. Keys are kept in time order; keys sharing a time keep the order they were given.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys);
  explicit AnimationCurve(std::vector<Keyframe> keys);

  const std::vector<Keyframe>& keys() const { return keys_; }
  std::size_t length() const { return keys_.size(); }

  // Inserts the key at its place in time order (after keys of the same time) and returns its index.
  // Keys whose time is not a number are refused with ArgumentException, here and in the constructors.
  std::size_t AddKey(Keyframe key);

  // An empty curve evaluates to 0; a time that is not a number gives not a number.
  float Evaluate(float time) const;

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace Engine
