#pragma once

#include <exception>
#include <functional>
#include <memory>

#include "platform/reactive/factories.h"
#include "platform/reactive/operators/operator.h"
#include "platform/reactive/serial_disposable.h"

namespace Rx::detail {

enum class TakeStep { Pass, PassAndStop, Stop };

// The shape of the operators that end a stream early: each value is passed, passed as the last one,
// or refused, which ends the stream without it. Ending also ends the upstream subscription at once,
// even from inside a source that is still emitting. `decide` is copied per subscription, so it may
// keep a count. If `emptyError` is given, a source that completes first gives that error instead.
template <typename T, typename Decide>
Observable<T> TakeWhileDeciding(const Observable<T>& source, Decide decide,
                                std::function<std::exception_ptr()> emptyError = {}) {
  return Create<T>([source, decide, emptyError](const Observer<T>& downstream) {
    auto upstream = std::make_shared<SerialDisposable>();
    source.SubscribeInto(Observer<T>::LinkedTo(
                             downstream,
                             [downstream, upstream, decide](const T& value) mutable {
                               auto step = TakeStep::Stop;
                               if (!Guarded(downstream, [&] { step = decide(value); })) {
                                 upstream->Dispose();
                                 return;
                               }
                               if (step != TakeStep::Stop) downstream.OnNext(value);
                               if (step == TakeStep::Pass) return;
                               downstream.OnCompleted();
                               upstream->Dispose();
                             },
                             [downstream](std::exception_ptr error) { downstream.OnError(error); },
                             [downstream, emptyError] {
                               if (emptyError) {
                                 downstream.OnError(emptyError());
                               } else {
                                 downstream.OnCompleted();
                               }
                             }),
                         upstream);
    return upstream;
  });
}

}  // namespace Rx::detail
