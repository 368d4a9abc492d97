#include "src/rx/disposer.h"

namespace Orvane::Utils::RxUtils {

std::shared_ptr<Disposer> Disposer::Create() { return std::make_shared<Disposer>(); }

Disposer& Disposer::Add(std::shared_ptr<Rx::IDisposable> disposable) {
  disposables.push_back(std::move(disposable));
  return *this;
}

void Disposer::Dispose() {
  // By index: ending a subscription may add to this disposer.
  for (std::size_t i = 0; i < disposables.size(); ++i)
    if (auto disposable = disposables[i]) disposable->Dispose();
  disposables.clear();
}

}  // namespace Orvane::Utils::RxUtils
