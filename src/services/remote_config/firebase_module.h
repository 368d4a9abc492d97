#pragma once

namespace Orvane::Base::Firebase {

// Boot module: starts the app-platform suite. Registers nothing; users wait for
// FirebaseAdapter::InitializedEmitter.
class FirebaseModule {
 public:
  FirebaseModule() = delete;
  static void Init();
};

}  // namespace Orvane::Base::Firebase
