#pragma once

#include <string>
#include <utility>

#include "src/frame/navigation/navigator.h"
#include "src/landing/widgets/i_info_popup.h"

namespace Tabula::InfoPopup::Presentation {

// Opens the info popup with a message and its OK button alone, which only closes it.
inline void ShowMessage(Orvane::Base::Navigation::Navigator& navigator, std::string text) {
  navigator.OpenPopup<IInfoPopup>(
      [text = std::move(text)](IInfoPopup& popup) { popup.ShowWith(text, [] {}, false); });
}

}  // namespace Tabula::InfoPopup::Presentation
