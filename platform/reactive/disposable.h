#pragma once

#include <functional>
#include <memory>

namespace Rx {

// Something that can be ended: a subscription, a scheduled action, a group of them.
// Disposing twice is harmless. Letting the last reference go does not dispose.
class IDisposable {
 public:
  virtual ~IDisposable() = default;
  virtual void Dispose() = 0;
};

namespace Disposable {

// Runs `action` on the first Dispose only, and lets go of it then.
std::shared_ptr<IDisposable> Create(std::function<void()> action);

// Does nothing when disposed.
std::shared_ptr<IDisposable> Empty();

}  // namespace Disposable

}  // namespace Rx
