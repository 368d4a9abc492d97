#pragma once

#include "src/frame/navigation/i_screen.h"

namespace Orvane::Base::Navigation {

// A screen that is shown without arguments.
class ISimpleScreen : public virtual IScreen {
 public:
  virtual void Show() = 0;
};

}  // namespace Orvane::Base::Navigation
