#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

#include "platform/reactive/disposable.h"
#include "platform/reactive/observable.h"
#include "platform/reactive/observer.h"
#include "platform/reactive/subject.h"

namespace Rx {

// A subject plus a buffer: a subscriber first receives the buffered values (all of them, or the
// last bufferSize), then the error or completion if there was one, then the live values.
template <typename T>
class ReplaySubject : public Observable<T> {
 public:
  ReplaySubject() : ReplaySubject(std::make_shared<State>(std::nullopt)) {}
  explicit ReplaySubject(std::size_t bufferSize) : ReplaySubject(std::make_shared<State>(bufferSize)) {}

  void OnNext(const T& value) const {
    if (state_->stopped) return;
    state_->buffer.push_back(value);
    if (state_->capacity && state_->buffer.size() > *state_->capacity) {
      state_->buffer.pop_front();
      ++state_->first;
    }
    state_->live.OnNext(value);
  }

  void OnError(std::exception_ptr error) const {
    state_->stopped = true;
    state_->live.OnError(error);
  }

  void OnCompleted() const {
    state_->stopped = true;
    state_->live.OnCompleted();
  }

  Observable<T> AsObservable() const { return *this; }

 private:
  struct State {
    explicit State(std::optional<std::size_t> bufferSize) : capacity(bufferSize) {}

    std::shared_ptr<IDisposable> Add(const Observer<T>& observer) {
      // Positions count every value ever buffered, so the walk stays right when a handler pushes
      // more values (and the front is trimmed) while the replay runs; it goes on until caught up.
      for (std::uint64_t position = first; !observer.IsStopped(); ++position) {
        position = std::max(position, first);
        if (position >= first + buffer.size()) break;
        const T value = buffer[position - first];
        observer.OnNext(value);
      }
      if (observer.IsStopped()) return Disposable::Empty();
      return live.Subscribe(observer);
    }

    std::optional<std::size_t> capacity;
    std::deque<T> buffer;
    std::uint64_t first = 0;  // position of buffer.front() among all values ever buffered
    bool stopped = false;
    Subject<T> live;
  };

  explicit ReplaySubject(std::shared_ptr<State> state)
      : Observable<T>([state](const Observer<T>& observer) { return state->Add(observer); }),
        state_(std::move(state)) {}

  std::shared_ptr<State> state_;
};

}  // namespace Rx
