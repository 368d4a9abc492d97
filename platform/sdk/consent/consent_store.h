#pragma once

namespace Sdk::Consent {

// What the simulated SDK remembers between sessions.
enum class StoredConsent { None, NotRequired, Accepted, Declined };

// Keeps the consent in <data dir>/consent/state.json, as the SDK keeps it on the phone. While the
// environment has no data dir nothing is read or written. Main thread only.
class ConsentStore {
 public:
  ConsentStore() = delete;

  // None when nothing was stored; a file that cannot be read counts as nothing stored, with a warning.
  static StoredConsent Load();
  static void Save(StoredConsent consent);
};

}  // namespace Sdk::Consent
