#pragma once

#include <cstddef>
#include <functional>
#include <iterator>
#include <optional>
#include <ranges>
#include <utility>

namespace Orvane::Utils {

// A lazy sequence behind a type-erased cursor. Every walk starts a fresh cursor, which produces the next
// element only when asked, or nothing at the end. Iterators keep their current element by value, so
// they may be copied and moved freely.
template <typename T>
class Sequence : public std::ranges::view_interface<Sequence<T>> {
 public:
  using Cursor = std::function<std::optional<T>()>;

  class Iterator {
   public:
    using value_type = T;
    using difference_type = std::ptrdiff_t;

    Iterator() = default;
    explicit Iterator(Cursor cursor) : cursor_(std::move(cursor)), current_(cursor_()) {}

    const T& operator*() const { return *current_; }
    Iterator& operator++() {
      current_ = cursor_();
      return *this;
    }
    void operator++(int) { ++*this; }
    friend bool operator==(const Iterator& it, std::default_sentinel_t) { return !it.current_.has_value(); }

   private:
    Cursor cursor_;
    std::optional<T> current_;
  };

  explicit Sequence(std::function<Cursor()> start) : start_(std::move(start)) {}

  Iterator begin() const { return Iterator(start_()); }
  std::default_sentinel_t end() const { return {}; }

 private:
  std::function<Cursor()> start_;
};

}  // namespace Orvane::Utils
