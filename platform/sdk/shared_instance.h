#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <utility>

namespace Sdk {

// The process-wide instance of an SDK interface, as the real SDKs hand out theirs. The simulation is
// made on first use; tests put a double in its place for the life of a ScopedInstance. Safe from
// any thread.
template <typename Interface>
class SharedInstance {
 public:
  using Factory = std::function<std::shared_ptr<Interface>()>;

  explicit SharedInstance(Factory makeDefault) : makeDefault_(std::move(makeDefault)) {}

  std::shared_ptr<Interface> Get() {
    const std::lock_guard lock(mutex_);
    if (!instance_) instance_ = makeDefault_();
    return instance_;
  }

  // Answers the instance it replaces (empty if none was made yet). An empty replacement makes the
  // next Get build a fresh default.
  std::shared_ptr<Interface> Replace(std::shared_ptr<Interface> replacement) {
    const std::lock_guard lock(mutex_);
    std::swap(instance_, replacement);
    return replacement;
  }

 private:
  std::mutex mutex_;
  Factory makeDefault_;
  std::shared_ptr<Interface> instance_;
};

// Puts `replacement` in place while it lives, then restores what was there.
template <typename Interface>
class ScopedInstance {
 public:
  ScopedInstance(SharedInstance<Interface>& slot, std::shared_ptr<Interface> replacement)
      : slot_(slot), previous_(slot.Replace(std::move(replacement))) {}
  ~ScopedInstance() { slot_.Replace(std::move(previous_)); }
  ScopedInstance(const ScopedInstance&) = delete;
  ScopedInstance& operator=(const ScopedInstance&) = delete;

 private:
  SharedInstance<Interface>& slot_;
  std::shared_ptr<Interface> previous_;
};

}  // namespace Sdk
