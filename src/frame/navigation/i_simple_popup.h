#pragma once

#include "src/frame/navigation/i_popup.h"

namespace Orvane::Base::Navigation {

// A popup that is shown without arguments.
class ISimplePopup : public virtual IPopup {
 public:
  virtual void Show() = 0;
};

}  // namespace Orvane::Base::Navigation
