/*
 * Picks, filters and merges elements of ranges, with Maybe standing for a missing element or an
 * undecided test. The picking operations pass the chosen element through ToMaybe, so choosing a
 * null reference answers Nothing. Operations that unwrap Maybes filter on HasValue before they
 * call Value, which throws on an empty one. The Union overloads turn both operands into ranges of
 * plain values and share UnionOf, which removes duplicates as it is walked.
 */
#pragma once

#include <algorithm>
#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <ranges>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "src/utils/maybe/maybe_convertions.h"
#include "src/utils/maybe/maybe_linq.h"
#include "src/utils/maybe/maybe_returns.h"
#include "src/utils/sequence.h"

namespace Orvane::Utils {

template <typename R>
concept MaybeRange = std::ranges::input_range<R> && IsMaybe<std::ranges::range_value_t<R>>;

// Sequence operations with Maybes. First, Single and Last are eager and stop as early as their answer is
// known; the operations answering sequences are lazy views over their input, which must outlive them
// when it is passed as an lvalue.
struct MaybeEnumerable {
  MaybeEnumerable() = delete;

  template <std::ranges::input_range R>
  static Maybe<std::ranges::range_value_t<R>> FirstMaybe(R&& items) {
    return MaybeConvertions::ToMaybeFromList(std::forward<R>(items));
  }

  // Takes the first match even if it is null: the answer is then Nothing, and later matches are
  // not tried.
  template <std::ranges::input_range R, typename Predicate>
  static Maybe<std::ranges::range_value_t<R>> FirstMaybe(R&& items, Predicate predicate) {
    return MaybeConvertions::ToMaybeFromList(std::views::filter(std::forward<R>(items), std::move(predicate)));
  }

  template <std::ranges::input_range R>
  static Maybe<std::ranges::range_value_t<R>> SingleMaybe(R&& items) {
    return SingleMaybe(std::forward<R>(items), AnyElement);
  }

  template <std::ranges::input_range R, typename Predicate>
  static Maybe<std::ranges::range_value_t<R>> SingleMaybe(R&& items, Predicate predicate) {
    using V = std::ranges::range_value_t<R>;
    Maybe<V> match;
    // Kept apart from match, because a matching null leaves match empty and must still count. A
    // null and a non-null match together are two matches, so the answer is Nothing.
    bool found = false;
    for (auto&& x : items) {
      if (!std::invoke(predicate, x)) continue;
      if (found) return {};
      found = true;
      match = MaybeConvertions::ToMaybe(static_cast<V>(x));
    }
    return match;
  }

  template <std::ranges::input_range R>
  static Maybe<std::ranges::range_value_t<R>> LastMaybe(R&& items) {
    return LastMaybe(std::forward<R>(items), AnyElement);
  }

  template <std::ranges::input_range R, typename Predicate>
  static Maybe<std::ranges::range_value_t<R>> LastMaybe(R&& items, Predicate predicate) {
    using V = std::ranges::range_value_t<R>;
    Maybe<V> last;
    for (auto&& x : items) {
      // Each match overwrites the one before, so a null last match gives Nothing rather than an
      // earlier value.
      if (std::invoke(predicate, x)) last = MaybeConvertions::ToMaybe(static_cast<V>(x));
    }
    return last;
  }

  template <typename S>
  static S FromMaybe(const Maybe<S>& maybeCollection) {
    return MaybeReturns::OrElseDefault(maybeCollection);
  }

  // The selector is stored in the view and runs whenever an element is read, so a second walk runs
  // it again.
  template <MaybeRange R, typename Selector>
  static auto Select(R&& maybes, Selector selector) {
    return std::views::transform(std::forward<R>(maybes), [selector = std::move(selector)](const auto& m) {
      return MaybeLinq::Select(m, selector);
    });
  }

  // Walks the input once to look for a Nothing; the answer walks it again.
  template <typename R>
    requires MaybeRange<R> && std::ranges::forward_range<R>
  static auto WholeSequenceOfValues(R&& maybes) {
    auto all = std::views::all(std::forward<R>(maybes));
    // Must be settled before all is moved into the view below. An empty input counts as complete
    // and gives a filled Maybe with an empty sequence.
    const bool complete = !AnyNothing(all);
    auto values = std::views::transform(std::move(all), ValueOf);
    if (!complete) return Maybe<decltype(values)>::Nothing();
    return MaybeConvertions::ToMaybe(std::move(values));
  }

  template <MaybeRange R>
  static auto WhereValueExist(R&& maybes) {
    return std::views::filter(std::forward<R>(maybes), HasValueOf) | std::views::transform(ValueOf);
  }

  template <MaybeRange R, typename Fn>
  static auto SelectWhereValueExist(R&& maybes, Fn fn) {
    return std::views::filter(std::forward<R>(maybes), HasValueOf) |
           std::views::transform([fn = std::move(fn)](const auto& m) { return std::invoke(fn, m.Value()); });
  }

  template <MaybeRange R>
  static bool AnyNothing(R&& maybes) {
    return std::ranges::any_of(maybes, [](const auto& m) { return !m.HasValue(); });
  }

  // For 1, 2, 3 with verdicts true, false, true the answer holds 1 and 3. If the verdict on 2 is
  // Nothing, the whole answer is Nothing and 3 is never tested.
  template <std::ranges::input_range R, typename Predicate>
  static Maybe<std::vector<std::ranges::range_value_t<R>>> WhereAll(R&& xs, Predicate pred) {
    std::vector<std::ranges::range_value_t<R>> kept;
    for (auto&& x : xs) {
      const Maybe<bool> verdict = std::invoke(pred, x);
      if (!verdict.HasValue()) return {};
      if (verdict.Value()) kept.push_back(x);
    }
    return MaybeConvertions::ToMaybe(std::move(kept));
  }

  template <std::ranges::input_range R, typename Predicate>
  static auto Where(R&& xs, Predicate pred) {
    return std::views::filter(std::forward<R>(xs), [pred = std::move(pred)](const auto& x) {
      // Gives false as the fallback for a verdict of Nothing, where WhereAll would give up the
      // whole result.
      return MaybeReturns::OrElse(std::invoke(pred, x), false);
    });
  }

  // The values of the others that hold one.
  template <typename T, typename R>
    requires std::ranges::input_range<R> && std::same_as<std::ranges::range_value_t<R>, Maybe<T>>
  static Sequence<T> Union(const Maybe<T>& self, R&& others) {
    return UnionOf<T>(MaybeConvertions::ToEnumerable(self), WhereValueExist(std::forward<R>(others)));
  }

  // For others that are plain values. A self of 2 with 1, 2, 3, 1 gives 2, 1, 3.
  template <typename T, typename R>
    requires std::ranges::input_range<R> && std::same_as<std::ranges::range_value_t<R>, T>
  static Sequence<T> Union(const Maybe<T>& self, R&& others) {
    return UnionOf<T>(MaybeConvertions::ToEnumerable(self), std::forward<R>(others));
  }

  // Here the Maybe comes last, so its value is added only if the range did not already yield it.
  template <typename R, typename T>
    requires std::ranges::input_range<R> && std::same_as<std::ranges::range_value_t<R>, T>
  static Sequence<T> Union(R&& these, const Maybe<T>& other) {
    return UnionOf<T>(std::forward<R>(these), MaybeConvertions::ToEnumerable(other));
  }

 private:
  static constexpr auto AnyElement = [](const auto&) { return true; };
  static constexpr auto HasValueOf = [](const auto& m) { return m.HasValue(); };
  static constexpr auto ValueOf = [](const auto& m) { return m.Value(); };

  // Distinct elements under default equality in order of first appearance, the first operand first.
  template <typename T, typename First, typename Second>
  static Sequence<T> UnionOf(First&& first, Second&& second) {
    using Sources = std::pair<std::views::all_t<First>, std::views::all_t<Second>>;
    // The views live on the heap at a fixed address because each walk keeps iterators into them;
    // the walk's own copy of the pointer keeps them alive even after the Sequence is gone.
    auto sources = std::make_shared<Sources>(std::views::all(std::forward<First>(first)),
                                             std::views::all(std::forward<Second>(second)));
    return Sequence<T>([sources] {
      // Every walk starts with fresh iterators and an empty seen set, so walks do not affect each
      // other's duplicates.
      return [sources, a = std::ranges::begin(sources->first), b = std::ranges::begin(sources->second),
              seen = std::unordered_set<T, DefaultHasher<T>, DefaultEqualTo<T>>()]() mutable -> std::optional<T> {
        // Once the first operand is used up, a stays at its end and later calls pass straight on
        // to the second. Both share seen, which is what removes duplicates across them.
        if (auto next = NextUnseen(a, std::ranges::end(sources->first), seen)) return next;
        return NextUnseen(b, std::ranges::end(sources->second), seen);
      };
    });
  }

  template <typename It, typename End, typename Set>
  static std::optional<typename Set::value_type> NextUnseen(It& it, const End& end, Set& seen) {
    while (it != end) {
      const auto [element, fresh] = seen.insert(*it);
      // Advances before returning, so the next call resumes at the following element. The returned
      // value is read from the set, not through the moved iterator.
      ++it;
      if (fresh) return *element;
    }
    return std::nullopt;
  }
};

}  // namespace Orvane::Utils
