#pragma once

#include <deque>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/reactive/composite_disposable.h"
#include "platform/reactive/factories.h"
#include "platform/reactive/operators/operator.h"

namespace Rx {

namespace detail {

// Values of the two sides waiting for their partner, matched in arrival order.
template <typename A, typename B, typename R, typename Selector>
struct ZipState {
  ZipState(Observer<R> to, Selector combine) : downstream(std::move(to)), selector(std::move(combine)) {}

  void Emit() {
    while (!left.empty() && !right.empty()) {
      const A a = std::move(left.front());
      left.pop_front();
      const B b = std::move(right.front());
      right.pop_front();
      std::optional<R> result;
      if (!Guarded(downstream, [&] { result.emplace(selector(a, b)); })) return;
      downstream.OnNext(*result);
    }
    // A side that has ended with nothing left waiting can never be matched again.
    if ((leftDone && left.empty()) || (rightDone && right.empty())) downstream.OnCompleted();
  }

  Observer<R> downstream;
  Selector selector;
  std::deque<A> left;
  std::deque<B> right;
  bool leftDone = false;
  bool rightDone = false;
};

}  // namespace detail

// The n-th value of the source with the n-th value of other, combined by selector(a, b).
template <typename B, typename Selector>
auto Zip(Observable<B> other, Selector selector) {
  return Operator{[other, selector]<typename A>(const Observable<A>& source) {
    using R = std::decay_t<std::invoke_result_t<const Selector&, const A&, const B&>>;
    return Create<R>([source, other, selector](const Observer<R>& downstream) {
      auto state = std::make_shared<detail::ZipState<A, B, R, Selector>>(downstream, selector);
      const auto onError = [downstream](std::exception_ptr error) { downstream.OnError(error); };
      auto both = std::make_shared<CompositeDisposable>();
      both->Add(source.Subscribe(Observer<A>::LinkedTo(
          downstream,
          [state](const A& a) {
            state->left.push_back(a);
            state->Emit();
          },
          onError,
          [state] {
            state->leftDone = true;
            state->Emit();
          })));
      both->Add(other.Subscribe(Observer<B>::LinkedTo(
          downstream,
          [state](const B& b) {
            state->right.push_back(b);
            state->Emit();
          },
          onError,
          [state] {
            state->rightDone = true;
            state->Emit();
          })));
      return both;
    });
  }};
}

// The n-th value of the source with the n-th value of other, as a pair.
template <typename B>
auto Zip(Observable<B> other) {
  return Zip(std::move(other), [](const auto& a, const auto& b) { return std::pair(a, b); });
}

}  // namespace Rx
