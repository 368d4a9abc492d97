#pragma once

#include <exception>
#include <utility>

#include "platform/reactive/observable.h"
#include "platform/reactive/observer.h"

namespace Rx {

// One step of a pipeline, applied with `|`: `source | Rx::Select(f) | Rx::Where(p)`. Each operator
// function returns one, wrapping a template lambda from the source stream to the resulting one.
template <typename Apply>
struct Operator {
  Apply apply;
};
// Spelt out for compilers that do not deduce an aggregate's arguments yet (clang before 17).
template <typename Apply>
Operator(Apply) -> Operator<Apply>;

template <typename Source, typename Apply>
auto operator|(const Source& source, const Operator<Apply>& step) -> decltype(step.apply(source)) {
  return step.apply(source);
}

namespace detail {

// Runs code given to an operator by its user; what it throws becomes the stream's error instead of
// escaping into the source. Returns whether it ran through.
template <typename R, typename Code>
bool Guarded(const Observer<R>& downstream, Code&& code) {
  try {
    std::forward<Code>(code)();
    return true;
  } catch (...) {
    downstream.OnError(std::current_exception());
    return false;
  }
}

// The upstream observer of an operator that only changes how values pass: the error and the
// completion go on unchanged.
template <typename T, typename R>
Observer<T> Relay(const Observer<R>& downstream, typename Observer<T>::OnNextAction onNext) {
  return Observer<T>::LinkedTo(
      downstream, std::move(onNext), [downstream](std::exception_ptr error) { downstream.OnError(error); },
      [downstream] { downstream.OnCompleted(); });
}

}  // namespace detail

}  // namespace Rx
