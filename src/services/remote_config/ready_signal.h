#pragma once

#include <memory>

#include "platform/reactive/observable.h"
#include "platform/reactive/unit.h"

namespace Orvane::Base::Firebase::Infrastructure {

// A replaying subject for one readiness value that, unlike the main-thread streams, may be fed from
// any thread: a subscriber that comes before the value receives it on the thread that emits it, one
// that comes after receives it at once, on its own thread, inside Subscribe; each receives it once.
// A handle: copies share one signal.
class ReadySignal {
 public:
  ReadySignal();

  // Only the first call emits.
  void Emit() const;
  bool Emitted() const;
  Rx::Observable<Rx::Unit> AsObservable() const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace Orvane::Base::Firebase::Infrastructure
