#pragma once

#include <functional>
#include <string>

#include "src/frame/navigation/i_popup.h"

namespace Tabula::InfoPopup::Presentation {

// The application's one message and confirmation popup, opened through the navigator.
class IInfoPopup : public virtual Orvane::Base::Navigation::IPopup {
 public:
  // onOk is required; without onCancel the cancel button only closes the popup.
  virtual void ShowWith(std::string text, std::function<void()> onOk, bool showCancel,
                        std::function<void()> onCancel = {}) = 0;
};

}  // namespace Tabula::InfoPopup::Presentation
