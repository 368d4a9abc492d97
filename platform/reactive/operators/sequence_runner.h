#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "platform/reactive/observable.h"
#include "platform/reactive/observer.h"
#include "platform/reactive/serial_disposable.h"

namespace Rx::detail {

// Subscribes to one source after another, each when the one before completes. `next` names the
// following source, or none to complete, and is told whether the pass before emitted anything
// (true before the first pass). A source that completes inside its own subscription is followed in
// a loop rather than by recursion, so long runs of such sources do not deepen the stack.
template <typename T>
class SequenceRunner : public std::enable_shared_from_this<SequenceRunner<T>> {
 public:
  using Next = std::function<std::optional<Observable<T>>(bool previousPassEmitted)>;

  // The result ends the run; it holds the current pass, not the downstream observer.
  static std::shared_ptr<IDisposable> Start(const Observer<T>& downstream, Next next) {
    auto runner = std::make_shared<SequenceRunner>(downstream, std::move(next));
    runner->Advance();
    return runner->current_;
  }

  SequenceRunner(Observer<T> downstream, Next next) : downstream_(std::move(downstream)), next_(std::move(next)) {}

 private:
  void Advance() {
    if (advancing_) {
      advanceAgain_ = true;
      return;
    }
    advancing_ = true;
    struct ClearOnExit {
      bool& flag;
      ~ClearOnExit() { flag = false; }
    } clearOnExit{advancing_};
    do {
      advanceAgain_ = false;
      if (current_->IsDisposed() || downstream_.IsStopped()) return;
      auto source = next_(passEmitted_);
      if (!source) {
        downstream_.OnCompleted();
        return;
      }
      passEmitted_ = false;
      auto pass = std::make_shared<SerialDisposable>();
      current_->Set(pass);
      source->SubscribeInto(PassObserver(), pass);
    } while (advanceAgain_);
  }

  Observer<T> PassObserver() {
    auto self = this->shared_from_this();
    return Observer<T>::LinkedTo(
        downstream_,
        [self](const T& value) {
          self->passEmitted_ = true;
          self->downstream_.OnNext(value);
        },
        [self](std::exception_ptr error) { self->downstream_.OnError(error); }, [self] { self->Advance(); });
  }

  Observer<T> downstream_;
  Next next_;
  std::shared_ptr<SerialDisposable> current_ = std::make_shared<SerialDisposable>();
  bool passEmitted_ = true;
  bool advancing_ = false;
  bool advanceAgain_ = false;
};

}  // namespace Rx::detail
