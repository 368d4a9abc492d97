#pragma once

#include <exception>
#include <stdexcept>

#include "platform/reactive/operators/operator.h"
#include "platform/reactive/operators/take_core.h"

namespace Rx {

// The error of First() on a stream that completes without a value.
class EmptySequenceException : public std::runtime_error {
 public:
  EmptySequenceException() : std::runtime_error("Sequence contains no elements.") {}
};

// The first value, then completion; EmptySequenceException if the stream completes before one.
inline auto First() {
  return Operator{[]<typename T>(const Observable<T>& source) {
    return detail::TakeWhileDeciding(
        source, [](const T&) { return detail::TakeStep::PassAndStop; },
        [] { return std::make_exception_ptr(EmptySequenceException()); });
  }};
}

}  // namespace Rx
