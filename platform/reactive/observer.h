#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace Rx {

namespace detail {

class Stoppable {
 public:
  virtual ~Stoppable() = default;
  virtual bool IsStopped() const = 0;
};

template <typename T>
class ObserverCore : public Stoppable {
 public:
  virtual void OnNext(const T& value) = 0;
  virtual void OnError(std::exception_ptr error) = 0;
  virtual void OnCompleted() = 0;
};

}  // namespace detail

// Receives a stream's values, then at most one error or completion, after which nothing more.
// A cheap handle: copies deliver to the same callbacks and share the stopped state.
template <typename T>
class Observer {
 public:
  using OnNextAction = std::function<void(const T&)>;
  using OnErrorAction = std::function<void(std::exception_ptr)>;
  using OnCompletedAction = std::function<void()>;

  // Without an error action an error is rethrown where it is delivered, so it is never lost.
  explicit Observer(OnNextAction onNext, OnErrorAction onError = {}, OnCompletedAction onCompleted = {})
      : core_(std::make_shared<Callbacks>(std::move(onNext), std::move(onError), std::move(onCompleted), nullptr)) {}

  explicit Observer(std::shared_ptr<detail::ObserverCore<T>> core) : core_(std::move(core)) {}

  // The observer an operator subscribes to its source, passing events on to `downstream`. It counts
  // as stopped once `downstream` has stopped, so a source emitting in a loop learns that a later
  // step has ended even while that step's subscription is still being set up.
  template <typename R>
  static Observer LinkedTo(const Observer<R>& downstream, OnNextAction onNext, OnErrorAction onError,
                           OnCompletedAction onCompleted) {
    return Observer(
        std::make_shared<Callbacks>(std::move(onNext), std::move(onError), std::move(onCompleted), downstream.core_));
  }

  void OnNext(const T& value) const { core_->OnNext(value); }
  void OnError(std::exception_ptr error) const { core_->OnError(error); }
  void OnCompleted() const { core_->OnCompleted(); }

  // True once nothing more will be delivered; sources that emit in a loop check it to stop early.
  bool IsStopped() const { return core_->IsStopped(); }

 private:
  template <typename>
  friend class Observer;

  class Callbacks final : public detail::ObserverCore<T> {
   public:
    Callbacks(OnNextAction onNext, OnErrorAction onError, OnCompletedAction onCompleted,
              std::shared_ptr<const detail::Stoppable> downstream)
        : onNext_(std::move(onNext)),
          onError_(std::move(onError)),
          onCompleted_(std::move(onCompleted)),
          downstream_(std::move(downstream)) {}

    void OnNext(const T& value) override {
      if (!stopped_ && onNext_) onNext_(value);
    }

    void OnError(std::exception_ptr error) override {
      if (stopped_) return;
      stopped_ = true;
      if (!onError_) std::rethrow_exception(error);
      onError_(error);
    }

    void OnCompleted() override {
      if (stopped_) return;
      stopped_ = true;
      if (onCompleted_) onCompleted_();
    }

    bool IsStopped() const override { return stopped_ || (downstream_ && downstream_->IsStopped()); }

   private:
    OnNextAction onNext_;
    OnErrorAction onError_;
    OnCompletedAction onCompleted_;
    std::shared_ptr<const detail::Stoppable> downstream_;
    bool stopped_ = false;
  };

  std::shared_ptr<detail::ObserverCore<T>> core_;
};

}  // namespace Rx
