#pragma once

#include <functional>
#include <memory>
#include <tuple>

#include "platform/reactive/rx.h"

namespace Orvane::Utils::RxUtils {

// Stream composition, tuple side effects, hot and cold conversions and a one-shot timer.
class ObservableEx {
 public:
  ObservableEx() = delete;

  // pipeline(source): lets a chain of stages read in order.
  template <typename A, typename Pipeline>
  static auto Compose(const Rx::Observable<A>& source, Pipeline pipeline) {
    return pipeline(source);
  }

  // Ignores values; an error is rethrown, as by a subscription without an error handler.
  template <typename T>
  static std::shared_ptr<Rx::IDisposable> SubscribeToCompletion(const Rx::Observable<T>& observable,
                                                                std::function<void()> onComplete) {
    return observable.Subscribe([](const T&) {}, std::move(onComplete));
  }

  // Starts the source now and replays everything it emitted to each later subscriber.
  template <typename T>
  static Rx::Observable<T> ToCold(const Rx::Observable<T>& observable) {
    Rx::ReplaySubject<T> subject;
    observable.Subscribe(Rx::AsObserver(subject));
    return subject;
  }

  template <typename T>
  static Rx::Observable<T> ToHot(const Rx::Observable<T>& observable) {
    return observable | Rx::Share();
  }

  template <typename T>
  static Rx::ConnectableObservable<T> ToConnectableHot(const Rx::Observable<T>& observable) {
    return observable | Rx::Publish();
  }

  // Calls action with the items of each tuple before passing the tuple on.
  template <typename... Items, typename Action>
    requires(sizeof...(Items) >= 2 && sizeof...(Items) <= 4)
  static Rx::Observable<std::tuple<Items...>> Do(const Rx::Observable<std::tuple<Items...>>& source, Action action) {
    return source | Rx::Do([action](const std::tuple<Items...>& items) { std::apply(action, items); });
  }

  template <typename T1, typename T2, typename Action>
  static Rx::Observable<std::pair<T1, T2>> Do(const Rx::Observable<std::pair<T1, T2>>& source, Action action) {
    return source | Rx::Do([action](const std::pair<T1, T2>& pair) { action(pair.first, pair.second); });
  }

  // One Unit after the given number of seconds, then completion; on the main-thread frame clock.
  static Rx::Observable<Rx::Unit> Timer(float seconds);
};

}  // namespace Orvane::Utils::RxUtils
