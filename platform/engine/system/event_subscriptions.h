#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/engine/system/event.h"

namespace Engine {

// Handlers on other objects' events, all removed when this goes. The events must outlive it.
class EventSubscriptions {
 public:
  EventSubscriptions() = default;
  ~EventSubscriptions() {
    for (const auto& unsubscribe : unsubscribes) unsubscribe();
  }
  EventSubscriptions(const EventSubscriptions&) = delete;
  EventSubscriptions& operator=(const EventSubscriptions&) = delete;

  template <typename... Args, typename Handler>
  void Listen(Engine::Event<Args...>& event, Handler handler) {
    const auto handle = event.Subscribe(std::move(handler));
    unsubscribes.push_back([&event, handle] { event.Unsubscribe(handle); });
  }

 private:
  std::vector<std::function<void()>> unsubscribes;
};

}  // namespace Engine
