#pragma once

#include <memory>

namespace Engine {
class GameObject;
}

namespace Orvane::Base::AppRate::Delivery {

class RatePopupView;

// Builds the rate popup under the views container: an object "RatePopupView" covering the screen
// (a dimmed backdrop that takes the pointer) with a panel holding the question and the buttons
// "rateButton", "writeButton" and "closeButton".
std::shared_ptr<RatePopupView> BuildRatePopupView(Engine::GameObject& viewsContainer);

}  // namespace Orvane::Base::AppRate::Delivery
