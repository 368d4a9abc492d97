#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "platform/reactive/disposable.h"
#include "platform/reactive/observable.h"
#include "platform/reactive/observer.h"

namespace Rx {

// A hot stream fed by hand: what is pushed in reaches every current subscriber. A subscriber that
// comes after the error or completion receives that at once. A handle: copies share one subject.
// Main thread only, like all streams here; other threads hand values over with MainThreadDispatcher.
template <typename T>
class Subject : public Observable<T> {
 public:
  Subject() : Subject(std::make_shared<State>()) {}

  void OnNext(const T& value) const {
    if (state_->stopped) return;
    // A snapshot: handlers may subscribe or dispose while this runs; a subscriber added now waits
    // for the next value, and one disposed now is skipped by its own subscription.
    const auto observers = state_->observers;
    for (const auto& entry : *observers) entry.observer.OnNext(value);
  }

  void OnError(std::exception_ptr error) const {
    if (state_->stopped) return;
    state_->error = error;
    const auto observers = state_->Stop();
    for (const auto& entry : *observers) entry.observer.OnError(error);
  }

  void OnCompleted() const {
    if (state_->stopped) return;
    const auto observers = state_->Stop();
    for (const auto& entry : *observers) entry.observer.OnCompleted();
  }

  bool HasObservers() const { return !state_->observers->empty(); }

  // The stream side alone, for handing out without the means to push into it.
  Observable<T> AsObservable() const { return *this; }

 private:
  struct Entry {
    std::uint64_t id;
    Observer<T> observer;
  };
  using List = std::vector<Entry>;

  struct State : std::enable_shared_from_this<State> {
    // Copied on subscribe and dispose, never changed in place, so emission can walk a snapshot.
    std::shared_ptr<const List> observers = std::make_shared<const List>();
    std::uint64_t nextId = 0;
    bool stopped = false;
    std::exception_ptr error;

    std::shared_ptr<IDisposable> Add(const Observer<T>& observer) {
      if (stopped) {
        if (error) {
          observer.OnError(error);
        } else {
          observer.OnCompleted();
        }
        return Disposable::Empty();
      }
      const auto id = nextId++;
      auto grown = std::make_shared<List>(*observers);
      grown->push_back(Entry{id, observer});
      observers = std::move(grown);
      return Disposable::Create([weak = this->weak_from_this(), id] {
        if (const auto state = weak.lock()) state->Remove(id);
      });
    }

    void Remove(std::uint64_t id) {
      auto shrunk = std::make_shared<List>();
      for (const auto& entry : *observers) {
        if (entry.id != id) shrunk->push_back(entry);
      }
      observers = std::move(shrunk);
    }

    std::shared_ptr<const List> Stop() {
      stopped = true;
      return std::exchange(observers, std::make_shared<const List>());
    }
  };

  explicit Subject(std::shared_ptr<State> state)
      : Observable<T>([state](const Observer<T>& observer) { return state->Add(observer); }),
        state_(std::move(state)) {}

  std::shared_ptr<State> state_;
};

// An observer that pushes into `subject` (a Subject or a ReplaySubject), for subscribing it to a source.
template <typename SubjectType>
Observer<typename SubjectType::ValueType> AsObserver(const SubjectType& subject) {
  using T = typename SubjectType::ValueType;
  return Observer<T>([subject](const T& value) { subject.OnNext(value); },
                     [subject](std::exception_ptr error) { subject.OnError(error); },
                     [subject] { subject.OnCompleted(); });
}

}  // namespace Rx
