/*
 * Builds streams from a subscribe function, with a few basic sources on top. Apart from Never,
 * those sources send everything before their subscribe function returns, so there is no work left
 * to cancel and they hand back the empty disposable.
 */
#pragma once

#include <exception>
#include <type_traits>
#include <utility>

#include "platform/reactive/disposable.h"
#include "platform/reactive/observable.h"

namespace Rx {

template <typename T>
Observable<T> Create(typename Observable<T>::SubscribeFunction subscribe) {
  return Observable<T>(std::move(subscribe));
}

// One value, then completion.
template <typename T>
Observable<std::decay_t<T>> Return(T&& value) {
  using V = std::decay_t<T>;
  // Held by the subscribe function itself, so later subscribers get the same value even if the
  // argument was a temporary.
  return Create<V>([value = V(std::forward<T>(value))](const Observer<V>& observer) {
    observer.OnNext(value);
    observer.OnCompleted();
    return Disposable::Empty();
  });
}

template <typename T>
Observable<T> Empty() {
  return Create<T>([](const Observer<T>& observer) {
    observer.OnCompleted();
    return Disposable::Empty();
  });
}

template <typename T>
Observable<T> Never() {
  // The observer is not kept, so no event can ever reach it.
  return Create<T>([](const Observer<T>&) { return Disposable::Empty(); });
}

template <typename T>
Observable<T> Throw(std::exception_ptr error) {
  return Create<T>([error](const Observer<T>& observer) {
    observer.OnError(error);
    return Disposable::Empty();
  });
}

// count integers from start, then completion; stops early once the subscriber has stopped.
inline Observable<int> Range(int start, int count) {
  return Create<int>([start, count](const Observer<int>& observer) {
    // Range(5, 3) emits 5, 6, 7; a zero or negative count emits nothing and just completes.
    for (int i = 0; i < count && !observer.IsStopped(); ++i) observer.OnNext(start + i);
    observer.OnCompleted();
    return Disposable::Empty();
  });
}

}  // namespace Rx
