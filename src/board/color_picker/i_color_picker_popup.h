#pragma once

#include <functional>

#include "platform/engine/system/color.h"
#include "src/frame/navigation/i_popup.h"

namespace Tabula::Slate::Presentation {

// The colour picker as the board sees it, opened through the navigator.
class IColorPickerPopup : public virtual Orvane::Base::Navigation::IPopup {
 public:
  // onPick receives the chosen colour, at most once per showing; closing without a choice calls
  // nothing. currentColor is the tool's colour as it is now.
  virtual void ShowWith(std::function<void(Engine::Color)> onPick, Engine::Color currentColor) = 0;
};

}  // namespace Tabula::Slate::Presentation
