#pragma once

#include <exception>
#include <memory>

#include "platform/reactive/composite_disposable.h"
#include "platform/reactive/disposable.h"
#include "platform/reactive/factories.h"
#include "platform/reactive/operators/operator.h"
#include "platform/reactive/serial_disposable.h"
#include "platform/reactive/then_always.h"

namespace Rx {

// Calls action once when the subscription ends for any reason: after the error or completion has
// been passed on, or when it is disposed (after the source has been let go).
template <typename Action>
auto Finally(Action action) {
  return Operator{[action]<typename T>(const Observable<T>& source) {
    return Create<T>([source, action](const Observer<T>& downstream) {
      auto once = Disposable::Create(action);
      auto upstream = std::make_shared<SerialDisposable>();
      source.SubscribeInto(
          Observer<T>::LinkedTo(
              downstream, [downstream](const T& value) { downstream.OnNext(value); },
              [downstream, once](std::exception_ptr error) {
                detail::ThenAlways([&] { downstream.OnError(error); }, [&] { once->Dispose(); });
              },
              [downstream, once] { detail::ThenAlways([&] { downstream.OnCompleted(); }, [&] { once->Dispose(); }); }),
          upstream);
      auto both = std::make_shared<CompositeDisposable>();
      both->Add(upstream);
      both->Add(once);
      return both;
    });
  }};
}

}  // namespace Rx
