#pragma once

#include <functional>
#include <utility>

#include "platform/engine/core/component.h"

namespace Tabula::Landing::Delivery {

// The action, for button and popup callbacks that may come after the component is destroyed:
// then they do nothing. Others may still hold the component, so being held is not enough.
inline std::function<void()> WhileAlive(Engine::Component& component, std::function<void()> action) {
  return [self = component.weak_from_this(), action = std::move(action)] {
    if (const auto alive = self.lock(); alive && !alive->destroyed()) action();
  };
}

}  // namespace Tabula::Landing::Delivery
