#pragma once

#include <memory>

namespace Engine {
class GameObject;
}

namespace Tabula::Slate::Delivery {
class SlateView;
}

namespace Tabula::App {

// Builds the board screen under the views container, which must lie inside a canvas with a ray
// caster: an object "SlateView" covering the screen with the board ("touchManager", then
// "drawableWidget" with its "slateImage") under the tool panel "toolPanel". The touch manager comes
// first so that its tracking runs before the widget's step in every frame: a finger that slides onto
// a control ends the stroke before the widget would paint there. The panel's handle
// "togglePanelButton" stays in reach when the panel is closed. In the panel, an upper row
// "actionButtons" (backButton, undoButton, redoButton, clearButton, saveButton, shareButton, each
// with its caption) and a lower row "toolButtons" (toolSelector, penToolButton, chalkToolButton,
// eraserButton, and brushButtonsContent with colorButton and strokeButton). The colour and stroke
// buttons fade and take no touch while brushButtonsContent is away from x = 0 (the eraser is current).
// Every button's touch area is at least 150 units, about 57 dp on a phone in portrait.
std::shared_ptr<Slate::Delivery::SlateView> BuildSlateScreen(Engine::GameObject& viewsContainer);

}  // namespace Tabula::App
