#pragma once

#include <memory>
#include <vector>

#include "platform/reactive/disposable.h"

namespace Rx {

// A group of disposables ended together, in the order they were added. Once the group is disposed,
// anything added to it is disposed at once.
class CompositeDisposable final : public IDisposable {
 public:
  void Add(std::shared_ptr<IDisposable> disposable);

  // Ends every member even if one of them throws; the first error is rethrown afterwards.
  void Dispose() override;

  bool IsDisposed() const { return disposed_; }

 private:
  std::vector<std::shared_ptr<IDisposable>> disposables_;
  bool disposed_ = false;
};

}  // namespace Rx
