#include "platform/reactive/disposable.h"

#include <utility>

namespace Rx::Disposable {

namespace {

class ActionDisposable final : public IDisposable {
 public:
  explicit ActionDisposable(std::function<void()> action) : action_(std::move(action)) {}

  void Dispose() override {
    // Released before running, so the action may dispose this again or drop the last reference.
    auto action = std::exchange(action_, nullptr);
    if (action) action();
  }

 private:
  std::function<void()> action_;
};

class EmptyDisposable final : public IDisposable {
 public:
  void Dispose() override {}
};

}  // namespace

std::shared_ptr<IDisposable> Create(std::function<void()> action) {
  return std::make_shared<ActionDisposable>(std::move(action));
}

std::shared_ptr<IDisposable> Empty() {
  static const auto empty = std::make_shared<EmptyDisposable>();
  return empty;
}

}  // namespace Rx::Disposable
