/*
 * Switches a failed stream over to a fallback while the subscriber keeps a single subscription.
 * That subscription is an outer serial disposable holding whichever inner one is running, and the
 * error callback swaps the second in for the first.
 */
#pragma once

#include <concepts>
#include <exception>
#include <memory>
#include <optional>

#include "platform/reactive/factories.h"
#include "platform/reactive/operators/operator.h"
#include "platform/reactive/serial_disposable.h"

namespace Rx {

// On an error, goes on with the stream that handler(error) returns, in place of the error.
template <typename Handler>
requires std::invocable<const Handler&, std::exception_ptr>
auto Catch(Handler handler) {
  return Operator{[handler]<typename T>(const Observable<T>& source) {
    return Create<T>([source, handler](const Observer<T>& downstream) {
      auto current = std::make_shared<SerialDisposable>();
      auto first = std::make_shared<SerialDisposable>();
      // Put in place before subscribing, because the source may fail inside SubscribeInto; doing
      // it afterwards would replace the fallback's subscription with the finished one.
      current->Set(first);
      source.SubscribeInto(Observer<T>::LinkedTo(
                               downstream, [downstream](const T& value) { downstream.OnNext(value); },
                               [downstream, handler, current](std::exception_ptr error) {
                                 // Optional because an Observable has no default constructor and
                                 // the handler may throw before giving one.
                                 std::optional<Observable<T>> fallback;
                                 // A handler that throws ends downstream with its own error, and
                                 // there is no fallback to subscribe to.
                                 if (!detail::Guarded(downstream, [&] { fallback.emplace(handler(error)); })) {
                                   return;
                                 }
                                 auto second = std::make_shared<SerialDisposable>();
                                 current->Set(second);
                                 // Downstream is subscribed directly, so an error from the
                                 // fallback goes through without calling the handler again.
                                 fallback->SubscribeInto(downstream, second);
                               },
                               [downstream] { downstream.OnCompleted(); }),
                           first);
      return current;
    });
  }};
}

// On an error, goes on with fallback.
template <typename T>
auto Catch(Observable<T> fallback) {
  return Catch([fallback](std::exception_ptr) { return fallback; });
}

}  // namespace Rx
