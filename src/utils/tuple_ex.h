#pragma once

#include <tuple>
#include <utility>

#include "platform/reactive/observable.h"
#include "platform/reactive/operators/select.h"

namespace Orvane::Utils {

struct TupleEx {
  TupleEx() = delete;

  // Maps a stream of 2-, 3- or 4-item tuples, the selector taking the items as separate arguments in
  // order. One output per input; errors and completion pass through.
  template <typename... Items, typename Selector>
    requires(sizeof...(Items) >= 2 && sizeof...(Items) <= 4)
  static auto SelectTup(const Rx::Observable<std::tuple<Items...>>& observable, Selector selector) {
    return observable | Rx::Select([selector = std::move(selector)](const std::tuple<Items...>& items) {
             return std::apply(selector, items);
           });
  }
};

}  // namespace Orvane::Utils
