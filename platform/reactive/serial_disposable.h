#pragma once

#include <memory>

#include "platform/reactive/disposable.h"

namespace Rx {

// Holds one disposable at a time: setting a new one disposes the one before, and once this is
// disposed anything set is disposed at once. Operators use it as the lifetime of a subscription.
class SerialDisposable final : public IDisposable {
 public:
  void Set(std::shared_ptr<IDisposable> disposable);
  void Dispose() override;
  bool IsDisposed() const { return disposed_; }

 private:
  std::shared_ptr<IDisposable> current_;
  bool disposed_ = false;
};

}  // namespace Rx
