#pragma once

#include <memory>

namespace Engine {
class GameObject;
}

namespace Orvane::Base::AppRate::Delivery {
class RatePopupView;
}

namespace Tabula::App {

// Builds the rate popup under the views container: an object "RatePopupView" covering the screen
// (a dimmed backdrop that takes the pointer) with a card ("panel") holding the question and the
// buttons "rateButton", "writeButton" and "closeButton".
std::shared_ptr<Orvane::Base::AppRate::Delivery::RatePopupView> BuildRatePopupView(Engine::GameObject& viewsContainer);

}  // namespace Tabula::App
