#pragma once

#include <memory>

namespace Engine {
class GameObject;
}

namespace Tabula::InfoPopup::Delivery {
class InfoPopupView;
}

namespace Tabula::App {

// Builds the message popup under the views container: "InfoPopupView" dims the whole screen (and
// takes every touch) around a card with the message "contentText", "cancelButton" on the left and
// "okButton" on the right.
std::shared_ptr<InfoPopup::Delivery::InfoPopupView> BuildInfoPopup(Engine::GameObject& viewsContainer);

}  // namespace Tabula::App
