#pragma once

#include <memory>
#include <vector>

#include "platform/reactive/disposable.h"

namespace Orvane::Utils::RxUtils {

// Collects subscriptions and ends them together, in the order they were added. Reusable after
// Dispose. If ending one throws, the walk stops there and the list is kept.
class Disposer {
 public:
  static std::shared_ptr<Disposer> Create();

  // Null entries are accepted and skipped.
  Disposer& Add(std::shared_ptr<Rx::IDisposable> disposable);
  void Dispose();

  std::size_t Count() const { return disposables.size(); }

 private:
  std::vector<std::shared_ptr<Rx::IDisposable>> disposables;
};

}  // namespace Orvane::Utils::RxUtils
