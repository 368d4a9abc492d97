#pragma once

#include <concepts>
#include <utility>

#include "platform/engine/core/component.h"

namespace Orvane::Base::Shared::Infrastructure {

// A callback that runs `body` with its owner, for answers that may come after the owner is gone:
// then it does nothing. Gone means no longer held, or, for an engine component, destroyed, since
// others may still hold a destroyed component. The owner is held weakly, so the callback keeps it
// alive only while the body runs and needs no unsubscribing.
template <typename Owner, typename Body>
auto WhileAlive(Owner& owner, Body body) {
  return [weak = owner.weak_from_this(), body = std::move(body)](auto&&... args) {
    const auto alive = weak.lock();
    if (!alive) return;
    if constexpr (std::derived_from<Owner, Engine::Component>) {
      if (alive->destroyed()) return;
    }
    body(static_cast<Owner&>(*alive), std::forward<decltype(args)>(args)...);
  };
}

}  // namespace Orvane::Base::Shared::Infrastructure
