#pragma once

namespace Sdk {

// Empties every SDK's shared slot, in this order: the three that answer from a worker thread of
// their own (ads, the app-platform suite, the gallery), then consent, analytics, share sheet, Java
// bridge, device and link opener. An instance goes with its last holder; a simulation's worker then
// finishes the answer under way, drops those not started (settling what they announced) and joins.
// The application calls this once its services are gone, so that no SDK thread outlives the run;
// a later Get makes a fresh default. Main thread.
void ReleaseSharedInstances();

}  // namespace Sdk
