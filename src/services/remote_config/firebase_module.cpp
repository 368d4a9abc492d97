/*
 * Starts the suite through a local adapter, whose constructor launches the dependency check; the
 * check's callback does not refer to the adapter, which ends with Init.
 */
#include "src/services/remote_config/firebase_module.h"

#include "src/services/remote_config/firebase_adapter.h"

namespace Orvane::Base::Firebase {

void FirebaseModule::Init() { Infrastructure::FirebaseAdapter adapter; }

}  // namespace Orvane::Base::Firebase
