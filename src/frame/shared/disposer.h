#pragma once

#include <memory>

#include "src/rx/disposer.h"

namespace Orvane::Base::Shared::Infrastructure {

// The services' disposer: the same collection as the reactive utilities' one, without chaining.
class Disposer {
 public:
  void Add(std::shared_ptr<Rx::IDisposable> disposable) { disposables.Add(std::move(disposable)); }
  void Dispose() { disposables.Dispose(); }

 private:
  Utils::RxUtils::Disposer disposables;
};

}  // namespace Orvane::Base::Shared::Infrastructure
