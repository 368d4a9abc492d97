#pragma once

#include <memory>

namespace Engine {
class GameObject;
}

namespace Tabula::Landing::Delivery {
class LandingView;
}

namespace Orvane::Base::Settings::Delivery {
class SettingsPopup;
}

namespace Tabula::App {

// Builds the landing screen under the views container, which must lie inside a canvas with a ray
// caster: "LandingView" covers the screen with an opaque background. At the top "rateButton" (left),
// the settings button opening `settingsPopup` (right) and the title; at the foot a bar with "newProjectButton".
// Between them "projectsWidget" holds "emptyContentHint", the scroll viewport "projectsScroll" whose
// content "itemContainer" lays the tiles out in two columns, in order, left to right then down, and
// the inactive "itemTemplate" (outside itemContainer, so that clearing the list keeps it). A tile
// has "openButton" (the whole card, framing "thumbnail" at the thumbnail's own proportions),
// "projectName" under it and "deleteButton" at the card's top right corner. Every button's touch area
// is at least 150 units.
std::shared_ptr<Landing::Delivery::LandingView> BuildLandingScreen(
    Engine::GameObject& viewsContainer, std::shared_ptr<Orvane::Base::Settings::Delivery::SettingsPopup> settingsPopup);

}  // namespace Tabula::App
