#pragma once

#include "platform/engine/system/event.h"
#include "src/frame/navigation/i_simple_screen.h"

namespace Tabula::Landing::Presentation {

// The landing screen as its presenter and the other screens see it: opened without arguments.
class ILandingView : public virtual Orvane::Base::Navigation::ISimpleScreen {
 public:
  virtual Engine::Event<>& OnNewProject() = 0;
  virtual Engine::Event<>& OnRate() = 0;
  // Shows (true) or hides (false) the rate button.
  virtual void ToggleRateButton(bool enable) = 0;
};

}  // namespace Tabula::Landing::Presentation
