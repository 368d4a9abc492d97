#pragma once

#include <memory>
#include <utility>

#include "platform/reactive/disposable.h"
#include "platform/reactive/observable.h"
#include "platform/reactive/serial_disposable.h"
#include "platform/reactive/subject.h"

namespace Rx {

// A source shared through one subject: subscribers attach to the subject, and nothing flows until
// Connect subscribes the subject to the source.
template <typename T>
class ConnectableObservable : public Observable<T> {
 public:
  explicit ConnectableObservable(Observable<T> source)
      : ConnectableObservable(std::make_shared<State>(std::move(source))) {}

  // Starts the shared subscription unless it is running; disposing the result ends it, after which
  // a later Connect starts a new one.
  std::shared_ptr<IDisposable> Connect() const {
    auto connection = state_->connection;
    if (!connection) {
      connection = std::make_shared<SerialDisposable>();
      state_->connection = connection;
      state_->source.SubscribeInto(AsObserver(state_->subject), connection);
    }
    // Weak: the connection is held by the subscribers, and the state holds the source, so a strong
    // reference would tie a hot source to itself.
    return Disposable::Create([weak = std::weak_ptr<State>(state_), connection] {
      if (const auto state = weak.lock(); state && state->connection == connection) state->connection = nullptr;
      connection->Dispose();
    });
  }

 private:
  struct State {
    explicit State(Observable<T> from) : source(std::move(from)) {}
    Observable<T> source;
    Subject<T> subject;
    std::shared_ptr<SerialDisposable> connection;
  };

  explicit ConnectableObservable(std::shared_ptr<State> state)
      : Observable<T>(state->subject), state_(std::move(state)) {}

  std::shared_ptr<State> state_;
};

}  // namespace Rx
