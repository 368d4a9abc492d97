#pragma once

#include <exception>
#include <functional>

#include "platform/reactive/disposable.h"
#include "platform/reactive/factories.h"
#include "platform/reactive/operators/operator.h"

namespace Rx {

namespace detail {

// Side effects run before each event goes on; one that throws replaces the event with its error.
template <typename T>
struct SideEffects {
  std::function<void(const T&)> onNext;
  std::function<void(std::exception_ptr)> onError;
  std::function<void()> onCompleted;
};

template <typename T>
Observable<T> WithSideEffects(const Observable<T>& source, SideEffects<T> effects) {
  return Create<T>([source, effects](const Observer<T>& downstream) {
    return source.Subscribe(Observer<T>::LinkedTo(
        downstream,
        [downstream, effects](const T& value) {
          if (!effects.onNext || Guarded(downstream, [&] { effects.onNext(value); })) downstream.OnNext(value);
        },
        [downstream, effects](std::exception_ptr error) {
          if (!effects.onError || Guarded(downstream, [&] { effects.onError(error); })) downstream.OnError(error);
        },
        [downstream, effects] {
          if (!effects.onCompleted || Guarded(downstream, [&] { effects.onCompleted(); })) downstream.OnCompleted();
        }));
  });
}

}  // namespace detail

// Calls action with each value before passing it on.
template <typename Action>
auto Do(Action action) {
  return Operator{[action]<typename T>(const Observable<T>& source) {
    return detail::WithSideEffects<T>(source, {action, {}, {}});
  }};
}

// Calls action with the error before passing it on.
template <typename Action>
auto DoOnError(Action action) {
  return Operator{[action]<typename T>(const Observable<T>& source) {
    return detail::WithSideEffects<T>(source, {{}, action, {}});
  }};
}

// Calls action before passing the completion on.
template <typename Action>
auto DoOnCompleted(Action action) {
  return Operator{[action]<typename T>(const Observable<T>& source) {
    return detail::WithSideEffects<T>(source, {{}, {}, action});
  }};
}

// Calls action on each subscription, before subscribing to the source.
template <typename Action>
auto DoOnSubscribe(Action action) {
  return Operator{[action]<typename T>(const Observable<T>& source) {
    return Create<T>([source, action](const Observer<T>& downstream) {
      if (!detail::Guarded(downstream, action)) return Disposable::Empty();
      return source.Subscribe(downstream);
    });
  }};
}

}  // namespace Rx
