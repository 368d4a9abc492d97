#pragma once

#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include "platform/reactive/factories.h"
#include "platform/reactive/operators/operator.h"
#include "platform/reactive/operators/sequence_runner.h"

namespace Rx {

// The sources one after another, each subscribed when the one before completes. Sources still to
// come are held until their turn, so a concatenation whose later source is the subject feeding an
// earlier one keeps that subject alive until the subscription or the subject ends.
template <typename T>
Observable<T> Concat(std::vector<Observable<T>> sources) {
  return Create<T>([sources](const Observer<T>& downstream) {
    // Each source is let go once handed out, so a running concatenation holds only those to come.
    return detail::SequenceRunner<T>::Start(downstream,
                                            [waiting = std::deque<Observable<T>>(sources.begin(), sources.end())](
                                                bool) mutable -> std::optional<Observable<T>> {
                                              if (waiting.empty()) return std::nullopt;
                                              auto next = std::move(waiting.front());
                                              waiting.pop_front();
                                              return next;
                                            });
  });
}

// The source, then `next` once the source completes.
template <typename T>
auto Concat(Observable<T> next) {
  return Operator{[next](const Observable<T>& source) { return Concat(std::vector<Observable<T>>{source, next}); }};
}

}  // namespace Rx
