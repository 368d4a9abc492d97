#pragma once

#include "src/frame/navigation/i_hideable.h"

namespace Orvane::Base::Navigation {

// A full-screen view. Virtual bases keep a view that reaches IHideable along several interfaces
// one IHideable.
class IScreen : public virtual IHideable {};

}  // namespace Orvane::Base::Navigation
