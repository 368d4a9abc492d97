#pragma once

#include "platform/engine/system/event.h"

namespace Orvane::Base::Shared::Public {

// A service that may itself take the focus away from the application (a full-screen ad).
class IAppPauser {
 public:
  virtual ~IAppPauser() = default;
  // Raised before the pause with how long the coming focus loss may last and still be ours.
  virtual Engine::Event<float>& OnWillPauseApp() = 0;
};

}  // namespace Orvane::Base::Shared::Public
