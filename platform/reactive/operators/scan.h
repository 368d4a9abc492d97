/*
 * Turns a stream into its running totals. Each subscription keeps its own total inside the mutable
 * value handler, so separate subscribers accumulate separately, while errors and completion pass
 * through Relay unchanged.
 */
#pragma once

#include <optional>
#include <type_traits>

#include "platform/reactive/factories.h"
#include "platform/reactive/operators/operator.h"

namespace Rx {

// Running accumulation: the first value passes unchanged, then accumulator(total, value) each time.
template <typename Accumulator>
auto Scan(Accumulator accumulator) {
  return Operator{[accumulator]<typename T>(const Observable<T>& source) {
    return Create<T>([source, accumulator](const Observer<T>& downstream) {
      return source.Subscribe(
          detail::Relay<T>(downstream, [downstream, accumulator, total = std::optional<T>()](const T& value) mutable {
            // Over 1, 2, 3 with addition this gives 1, 3, 6: the first value only fills the empty
            // total, without a call to accumulator.
            if (!total) {
              total.emplace(value);
            } else if (!detail::Guarded(downstream, [&] { total = accumulator(*total, value); })) {
              return;
            }
            downstream.OnNext(*total);
          }));
    });
  }};
}

// Running accumulation from seed: accumulator(total, value) for every value, the first included.
template <typename Seed, typename Accumulator>
auto Scan(Seed seed, Accumulator accumulator) {
  return Operator{[seed, accumulator]<typename T>(const Observable<T>& source) {
    using S = std::decay_t<Seed>;
    return Create<S>([source, seed, accumulator](const Observer<S>& downstream) {
      return source.Subscribe(
          detail::Relay<T>(downstream, [downstream, accumulator, total = S(seed)](const T& value) mutable {
            // If accumulator throws, Guarded has already sent the error, so no total follows it.
            // Seed 10 with addition over 1, 2 gives 11, 13; the seed is not emitted on its own.
            if (detail::Guarded(downstream, [&] { total = accumulator(total, value); })) downstream.OnNext(total);
          }));
    });
  }};
}

}  // namespace Rx
