/*
 * Gives the position and scale tweeners one vector family with common defaults, leaving each to
 * decide where the vector goes.
 */
#pragma once

#include "platform/engine/system/vector.h"
#include "src/rx/tween/tweener.h"

namespace Orvane::Utils::RxTweener {

class VectorTweener : public Tweener<Engine::Vector3> {
 protected:
  // Play copies both end points, so later changes affect only the next play.
  VectorTweener() : Tweener({1.0f, 1.0f, 1.0f}, {1.5f, 1.5f, 1.5f}, Rx::RepeatGuard::None, false) {}
};

class PositionTweener final : public VectorTweener {
 public:
  Rx::Observable<Rx::Unit> Play() override;
};

class ScaleTweener final : public VectorTweener {
 public:
  Rx::Observable<Rx::Unit> Play() override;
};

}  // namespace Orvane::Utils::RxTweener
