#pragma once

#include "platform/engine/system/color.h"

// Every colour the scene's screens, popups and overlays are laid out in, each once, named for what
// it is used for. The pictures drawn in code are white shapes (or black shadows) that take their
// colour from here; the colours a drawing can be made in are the colour picker's presets.
namespace Tabula::App::Palette {

using Engine::Color;

// Text and icons.
inline constexpr Color Ink{0.2f, 0.22f, 0.28f, 1.0f};
// Captions and hints under the main text, and icons that stay in the background.
inline constexpr Color Muted{0.4f, 0.42f, 0.48f, 1.0f};
// The delete icon of a tile.
inline constexpr Color Danger{0.84f, 0.26f, 0.3f, 1.0f};

// Surfaces: screens, cards and panels; also the text and icons on an accent plate.
inline constexpr Color Paper{0.98f, 0.98f, 0.99f, 1.0f};
// A tile's card and delete plate, and pictures shown in their own colours.
inline constexpr Color White{1.0f, 1.0f, 1.0f, 1.0f};
// A surface that shows nothing yet takes the pointer: a hit area.
inline constexpr Color Clear{1.0f, 1.0f, 1.0f, 0.0f};

// The plate of the main choice; also the text and icons on an accent wash.
inline constexpr Color Accent{0.2f, 0.45f, 0.95f, 1.0f};
// The plate of a button that goes with the main choice, and the empty list's picture.
inline constexpr Color AccentWash{Accent.r, Accent.g, Accent.b, 0.12f};
// The plate of a button that is not the main choice.
inline constexpr Color Quiet{0.9f, 0.91f, 0.94f, 1.0f};

// The dimmed backdrop behind a popup.
inline constexpr Color Scrim{0.05f, 0.06f, 0.1f, 0.55f};
// The lighter backdrop behind the loading ring.
inline constexpr Color LoaderScrim{0.05f, 0.06f, 0.1f, 0.35f};

// Edges and rules.
inline constexpr Color CardEdge{0.0f, 0.0f, 0.0f, 0.12f};
// The panel handle's edge, faint so that it only just stands out from a white board.
inline constexpr Color HandleEdge{0.0f, 0.0f, 0.0f, 0.06f};
// Keeps a light tool colour visible on the light panel.
inline constexpr Color ToolIconEdge{0.0f, 0.0f, 0.0f, 0.28f};
inline constexpr Color SwatchEdge{0.0f, 0.0f, 0.0f, 0.22f};
inline constexpr Color WheelIndicatorEdge{0.0f, 0.0f, 0.0f, 0.4f};
// The ring round the colour wheel until it shows the current colour.
inline constexpr Color WheelRing{0.0f, 0.0f, 0.0f, 1.0f};
// The lines between the tool panel's rows and between its tools.
inline constexpr Color Rule{0.87f, 0.88f, 0.91f, 1.0f};

// Round a board drawn on a screen of another shape.
inline constexpr Color Desk{0.8f, 0.81f, 0.84f, 1.0f};

// The tool panel.
inline constexpr Color ToolSelector{0.85f, 0.9f, 1.0f, 1.0f};
inline constexpr Color EraserIcon{0.93f, 0.52f, 0.6f, 1.0f};
// An icon the board's view tints with the current colour before it shows.
inline constexpr Color TintedByTheView{};

// The frame-rate overlay, over whatever is below it.
inline constexpr Color DebugBackdrop{0.0f, 0.0f, 0.0f, 0.55f};
inline constexpr Color DebugButtonPlate{1.0f, 1.0f, 1.0f, 0.18f};

// The launch cover, warmer than the screens it covers.
inline constexpr Color CoverPaper{0.98f, 0.97f, 0.94f, 1.0f};
inline constexpr Color CoverInk{0.3f, 0.3f, 0.33f, 1.0f};

}  // namespace Tabula::App::Palette
