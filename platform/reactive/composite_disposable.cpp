/*
 * Keeps disposables until the group ends; the disposed flag then decides whether a newcomer is
 * stored or ended.
 */
#include "platform/reactive/composite_disposable.h"

#include <exception>
#include <utility>

namespace Rx {

void CompositeDisposable::Add(std::shared_ptr<IDisposable> disposable) {
  if (!disposable) return;
  if (disposed_) {
    disposable->Dispose();
    return;
  }
  disposables_.push_back(std::move(disposable));
}

void CompositeDisposable::Dispose() {
  // Set before the loop, so anything a member adds while being disposed is ended at once, not
  // stored.
  disposed_ = true;
  // Moved out first, so a nested Dispose finds an empty list and cannot disturb the loop.
  auto members = std::exchange(disposables_, {});
  std::exception_ptr firstError;
  for (const auto& member : members) {
    try {
      member->Dispose();
    } catch (...) {
      if (!firstError) firstError = std::current_exception();
    }
  }
  if (firstError) std::rethrow_exception(firstError);
}

}  // namespace Rx
