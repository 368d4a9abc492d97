#pragma once

#include "platform/reactive/observable.h"

namespace Rx {

// The engine reports focus changes here; EveryApplicationFocus() streams them.
class ApplicationFocus {
 public:
  // Main thread only; hasFocus is true when the application gains focus.
  static void Raise(bool hasFocus);
};

// One value per focus change, true when the application gains focus. Hot: only changes after the
// subscription are seen.
Observable<bool> EveryApplicationFocus();

}  // namespace Rx
