#pragma once

#include <optional>

#include "platform/reactive/factories.h"
#include "platform/reactive/operators/operator.h"
#include "platform/reactive/operators/sequence_runner.h"

namespace Rx {

enum class RepeatGuard {
  None,
  // Stop, completing, when a pass completes without having emitted any value: an empty or
  // already finished source would otherwise be resubscribed for ever.
  StopOnEmptyPass,
};

// Subscribes to the source again each time it completes; an error ends the repetition.
// A running repetition holds its source, so over a subject (which holds its subscribers) end the
// subscription or the subject rather than abandoning both: they would keep each other alive.
inline auto Repeat(RepeatGuard guard = RepeatGuard::None) {
  return Operator{[guard]<typename T>(const Observable<T>& source) {
    return Create<T>([source, guard](const Observer<T>& downstream) {
      return detail::SequenceRunner<T>::Start(
          downstream, [source, guard](bool previousPassEmitted) -> std::optional<Observable<T>> {
            if (guard == RepeatGuard::StopOnEmptyPass && !previousPassEmitted) return std::nullopt;
            return source;
          });
    });
  }};
}

}  // namespace Rx
