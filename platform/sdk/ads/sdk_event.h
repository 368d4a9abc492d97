#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace Sdk::Ads {

// An event of an ad object. The SDK raises it on threads of its own while the application adds
// handlers on its main thread, so both are guarded; handlers run outside the lock, over a copy of
// the list, in the order they were added.
template <typename... Args>
class SdkEvent {
 public:
  using Handler = std::function<void(Args...)>;
  using Handle = std::uint64_t;

  Handle Add(Handler handler) {
    const std::lock_guard lock(mutex_);
    handlers_.emplace_back(++lastHandle_, std::move(handler));
    return lastHandle_;
  }

  void Remove(Handle handle) {
    const std::lock_guard lock(mutex_);
    std::erase_if(handlers_, [handle](const auto& entry) { return entry.first == handle; });
  }

  // Drops every handler, so that nothing they hold outlives the ad that held them.
  void Clear() {
    decltype(handlers_) dropped;
    const std::lock_guard lock(mutex_);
    dropped.swap(handlers_);
  }

  void Raise(Args... args) const {
    decltype(handlers_) snapshot;
    {
      const std::lock_guard lock(mutex_);
      snapshot = handlers_;
    }
    for (const auto& [handle, handler] : snapshot) handler(args...);
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::pair<Handle, Handler>> handlers_;
  Handle lastHandle_ = 0;
};

}  // namespace Sdk::Ads
