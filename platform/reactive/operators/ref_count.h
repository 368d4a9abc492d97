#pragma once

#include <cstddef>
#include <memory>
#include <utility>

#include "platform/reactive/connectable_observable.h"
#include "platform/reactive/disposable.h"
#include "platform/reactive/factories.h"
#include "platform/reactive/operators/operator.h"

namespace Rx {

// Connects a connectable stream when it gains its first subscriber and disconnects it when the last
// one leaves (by disposing or because the stream ended); a later subscriber connects it again.
inline auto RefCount() {
  return Operator{[]<typename T>(const ConnectableObservable<T>& source) {
    struct Count {
      std::size_t subscribers = 0;
      std::shared_ptr<IDisposable> connection;
    };
    auto count = std::make_shared<Count>();
    return Create<T>([source, count](const Observer<T>& downstream) {
      auto subscription = source.Subscribe(downstream);
      if (++count->subscribers == 1) count->connection = source.Connect();
      return Disposable::Create([count, subscription] {
        subscription->Dispose();
        if (--count->subscribers == 0) {
          if (auto connection = std::exchange(count->connection, nullptr)) connection->Dispose();
        }
      });
    });
  }};
}

}  // namespace Rx
