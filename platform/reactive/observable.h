#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "platform/reactive/disposable.h"
#include "platform/reactive/observer.h"
#include "platform/reactive/serial_disposable.h"
#include "platform/reactive/subscription_gate.h"

namespace Rx {

// A cold stream: a value wrapping the function that starts it for one subscriber. Each Subscribe
// runs that function anew and returns the subscription, which ends it when disposed.
//
// The function receives the subscriber's observer and returns what ends the work it started. That
// disposable must not hold the observer (keep the observer in the work itself), so that nothing
// forms a reference cycle once the source lets the observer go.
template <typename T>
class Observable {
 public:
  using ValueType = T;
  using SubscribeFunction = std::function<std::shared_ptr<IDisposable>(const Observer<T>&)>;

  explicit Observable(SubscribeFunction subscribe)
      : subscribe_(std::make_shared<const SubscribeFunction>(std::move(subscribe))) {}

  std::shared_ptr<IDisposable> Subscribe(const Observer<T>& observer) const {
    auto lifetime = std::make_shared<SerialDisposable>();
    SubscribeInto(observer, lifetime);
    return lifetime;
  }

  std::shared_ptr<IDisposable> Subscribe(typename Observer<T>::OnNextAction onNext) const {
    return Subscribe(Observer<T>(std::move(onNext)));
  }

  std::shared_ptr<IDisposable> Subscribe(typename Observer<T>::OnNextAction onNext,
                                         typename Observer<T>::OnErrorAction onError) const {
    return Subscribe(Observer<T>(std::move(onNext), std::move(onError)));
  }

  std::shared_ptr<IDisposable> Subscribe(typename Observer<T>::OnNextAction onNext,
                                         typename Observer<T>::OnCompletedAction onCompleted) const {
    return Subscribe(Observer<T>(std::move(onNext), {}, std::move(onCompleted)));
  }

  std::shared_ptr<IDisposable> Subscribe(typename Observer<T>::OnNextAction onNext,
                                         typename Observer<T>::OnErrorAction onError,
                                         typename Observer<T>::OnCompletedAction onCompleted) const {
    return Subscribe(Observer<T>(std::move(onNext), std::move(onError), std::move(onCompleted)));
  }

  // Subscribes with `lifetime` (fresh, one subscription each) as the subscription. It is in place
  // before the source starts, so an operator can end its upstream even while a source is still
  // emitting from inside this call.
  void SubscribeInto(const Observer<T>& observer, const std::shared_ptr<SerialDisposable>& lifetime) const {
    if (lifetime->IsDisposed()) return;
    const Observer<T> gate(std::make_shared<detail::SubscriptionGate<T>>(observer, lifetime));
    lifetime->Set((*subscribe_)(gate));
  }

 private:
  std::shared_ptr<const SubscribeFunction> subscribe_;
};

}  // namespace Rx
