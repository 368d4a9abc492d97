#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

// A C#-style event: handlers are added and removed by handle and raised in the order they were added.
// Raising works over a copy of the handler list, so a handler may add or remove handlers safely.
namespace Engine {

template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Handle = std::uint64_t;

  Handle Subscribe(Handler handler) {
    Handle handle = ++lastHandle_;
    handlers_.emplace_back(handle, std::move(handler));
    return handle;
  }

  void Unsubscribe(Handle handle) {
    std::erase_if(handlers_, [handle](const auto& entry) { return entry.first == handle; });
  }

  void Raise(Args... args) const {
    auto snapshot = handlers_;
    for (const auto& [handle, handler] : snapshot) handler(args...);
  }

  bool Empty() const { return handlers_.empty(); }

 private:
  std::vector<std::pair<Handle, Handler>> handlers_;
  Handle lastHandle_ = 0;
};

}  // namespace Engine
