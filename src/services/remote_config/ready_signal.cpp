/*
 * Hands one readiness value to subscribers that come before or after it. One mutex guards the flag
 * and the waiting list together, so a subscriber either enters the list before Emit takes it or
 * sees the flag and is answered at once; none falls between. Observers are called with the mutex
 * released.
 */
#include "src/services/remote_config/ready_signal.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <utility>

#include "platform/reactive/disposable.h"

namespace Orvane::Base::Firebase::Infrastructure {

struct ReadySignal::State {
  std::mutex mutex;
  bool emitted = false;
  std::uint64_t nextId = 0;
  // Ids only rise, so observers are called in order of subscription, and each disposal finds its
  // own entry.
  std::map<std::uint64_t, Rx::Observer<Rx::Unit>> waiting;
};

ReadySignal::ReadySignal() : state_(std::make_shared<State>()) {}

void ReadySignal::Emit() const {
  std::map<std::uint64_t, Rx::Observer<Rx::Unit>> waiting;
  {
    const std::lock_guard lock(state_->mutex);
    if (state_->emitted) return;
    state_->emitted = true;
    // Once taken, an observer is called even if its subscription is disposed meanwhile, as the
    // disposal looks only in the shared list.
    waiting.swap(state_->waiting);
  }
  // Outside the lock: a subscriber may subscribe again from its handler.
  for (const auto& [id, observer] : waiting) observer.OnNext(Rx::Unit{});
}

bool ReadySignal::Emitted() const {
  const std::lock_guard lock(state_->mutex);
  return state_->emitted;
}

Rx::Observable<Rx::Unit> ReadySignal::AsObservable() const {
  return Rx::Observable<Rx::Unit>([state = state_](const Rx::Observer<Rx::Unit>& observer) {
    std::unique_lock lock(state->mutex);
    if (state->emitted) {
      // std::mutex is not recursive: a handler that subscribes again would block on it if it were
      // still held.
      lock.unlock();
      observer.OnNext(Rx::Unit{});
      return Rx::Disposable::Empty();
    }
    const std::uint64_t id = state->nextId++;
    state->waiting.emplace(id, observer);
    // Weak, so a subscription that someone keeps does not keep the signal's state alive.
    return Rx::Disposable::Create([weak = std::weak_ptr<State>(state), id] {
      if (const auto alive = weak.lock()) {
        const std::lock_guard removal(alive->mutex);
        alive->waiting.erase(id);
      }
    });
  });
}

}  // namespace Orvane::Base::Firebase::Infrastructure
