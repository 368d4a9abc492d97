#pragma once

#include <memory>
#include <optional>
#include <ranges>
#include <type_traits>
#include <utility>

#include "src/utils/maybe/maybe.h"

namespace Orvane::Utils {

struct MaybeConvertions {
  MaybeConvertions() = delete;

  template <typename T>
    requires(!IsOptional<std::remove_cvref_t<T>>)
  static Maybe<std::decay_t<T>> ToMaybe(T&& a) {
    std::decay_t<T> value(std::forward<T>(a));
    if (IsNullReference(value)) return {};
    return Maybe<std::decay_t<T>>(std::move(value));
  }

  template <typename T>
  static Maybe<T> ToMaybe(const std::optional<T>& a) {
    return a ? ToMaybe(*a) : Maybe<T>();
  }

  template <typename T>
  static std::optional<T> ToNullable(const Maybe<T>& a) {
    return a.HasValue() ? std::optional<T>(a.Value()) : std::nullopt;
  }

  // TB is the pointer type to view the value as: a raw pointer or a std::shared_ptr.
  template <typename TB, typename TA>
  static Maybe<TB> Cast(const Maybe<TA>& a) {
    if (!a.HasValue()) return {};
    return ToMaybe(ViewAs<TB>(a.Value()));
  }

  // A dynamic cast answers null for a value of another type, so there is no invalid-cast error to catch.
  template <typename TR, typename T>
  static Maybe<TR> MaybeCast(const T& a) {
    return Cast<TR>(ToMaybe(a));
  }

  template <typename T>
  static auto ToEnumerable(Maybe<T> a) {
    return std::views::single(std::move(a)) | std::views::filter([](const Maybe<T>& m) { return m.HasValue(); }) |
           std::views::transform([](const Maybe<T>& m) { return m.Value(); });
  }

  template <typename T>
  static auto ReturnList(Maybe<T> a) {
    return ToEnumerable(std::move(a));
  }

  template <std::ranges::input_range R>
  static Maybe<std::ranges::range_value_t<R>> ToMaybeFromList(R&& xs) {
    auto first = std::ranges::begin(xs);
    if (first == std::ranges::end(xs)) return {};
    return ToMaybe(static_cast<std::ranges::range_value_t<R>>(*first));
  }

 private:
  // The value seen as a TB, or null when it is not one.
  template <typename TB, typename TA>
  static TB ViewAs(const TA& value) {
    if constexpr (std::is_pointer_v<TB>) {
      return dynamic_cast<TB>(value);
    } else {
      return std::dynamic_pointer_cast<typename TB::element_type>(value);
    }
  }
};

}  // namespace Orvane::Utils
