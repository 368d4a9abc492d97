#pragma once

#include "platform/reactive/observable.h"

namespace Orvane::Base::Shared::Public {

// The indicator shown while asynchronous operations run.
class ILoaderView {
 public:
  virtual ~ILoaderView() = default;

  // The view's chance to wrap an operation. A virtual function cannot be generic over the element
  // type, and no loader view wraps anything, so every view hands the operation back unchanged.
  template <typename T>
  Rx::Observable<T> Setup(const Rx::Observable<T>& source) {
    return source;
  }

  virtual void Begin() = 0;
  virtual void Error() = 0;
  virtual void Success() = 0;
};

}  // namespace Orvane::Base::Shared::Public
