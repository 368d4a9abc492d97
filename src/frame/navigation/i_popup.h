#pragma once

#include "src/frame/navigation/i_hideable.h"

namespace Orvane::Base::Navigation {

// A view shown over the current screen.
class IPopup : public virtual IHideable {};

}  // namespace Orvane::Base::Navigation
