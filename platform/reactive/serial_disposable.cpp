/*
 * Replaces and releases the held disposable, updating its own fields before disposing what it
 * held, so that re-entrant calls see the new state.
 */
#include "platform/reactive/serial_disposable.h"

#include <utility>

namespace Rx {

void SerialDisposable::Set(std::shared_ptr<IDisposable> disposable) {
  if (disposed_) {
    if (disposable) disposable->Dispose();
    return;
  }
  auto previous = std::exchange(current_, std::move(disposable));
  if (previous) previous->Dispose();
}

void SerialDisposable::Dispose() {
  if (disposed_) return;
  disposed_ = true;
  auto current = std::exchange(current_, nullptr);
  if (current) current->Dispose();
}

}  // namespace Rx
