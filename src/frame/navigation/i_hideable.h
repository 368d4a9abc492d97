#pragma once

namespace Orvane::Base::Navigation {

// A view the navigator manages. Hide must be harmless on a view that is already hidden: the
// navigator hides a popup again after the popup has closed itself.
class IHideable {
 public:
  virtual ~IHideable() = default;
  // Called once, when the navigator initialises all views; views resolve their services here.
  virtual void Init() = 0;
  virtual void Hide() = 0;
};

}  // namespace Orvane::Base::Navigation
