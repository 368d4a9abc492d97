/*
 * Relays focus changes through one process-wide subject, which Raise feeds and subscribers attach
 * to.
 */
#include "platform/reactive/application_focus.h"

#include "platform/reactive/subject.h"

namespace Rx {

namespace {

const Subject<bool>& FocusChanges() {
  // Built on first use, so it is ready even during static initialisation.
  static const Subject<bool> changes;
  return changes;
}

}  // namespace

void ApplicationFocus::Raise(bool hasFocus) { FocusChanges().OnNext(hasFocus); }

Observable<bool> EveryApplicationFocus() { return FocusChanges().AsObservable(); }

}  // namespace Rx
