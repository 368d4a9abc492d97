#pragma once

#include <exception>
#include <memory>
#include <utility>

#include "platform/reactive/observer.h"
#include "platform/reactive/serial_disposable.h"
#include "platform/reactive/then_always.h"

namespace Rx::detail {

// The observer a source sees for one subscription. It stands between the source and the
// subscriber: nothing passes once the subscription's lifetime is disposed or after an error or
// completion, and a terminal event, once delivered, ends the work upstream by disposing the lifetime.
// The lifetime never points back at the gate, so a chain of subscriptions holds no cycle.
template <typename T>
class SubscriptionGate final : public ObserverCore<T> {
 public:
  SubscriptionGate(Observer<T> observer, std::shared_ptr<SerialDisposable> lifetime)
      : observer_(std::move(observer)), lifetime_(std::move(lifetime)) {}

  void OnNext(const T& value) override {
    if (!Closed()) observer_.OnNext(value);
  }

  void OnError(std::exception_ptr error) override {
    if (Stop()) ThenAlways([&] { observer_.OnError(error); }, [&] { lifetime_->Dispose(); });
  }

  void OnCompleted() override {
    if (Stop()) ThenAlways([&] { observer_.OnCompleted(); }, [&] { lifetime_->Dispose(); });
  }

  bool IsStopped() const override { return Closed() || observer_.IsStopped(); }

 private:
  // This subscription alone; IsStopped also asks the steps further down, which is dearer.
  bool Closed() const { return stopped_ || lifetime_->IsDisposed(); }

  bool Stop() {
    if (Closed()) return false;
    stopped_ = true;
    return true;
  }

  Observer<T> observer_;
  std::shared_ptr<SerialDisposable> lifetime_;
  bool stopped_ = false;
};

}  // namespace Rx::detail
