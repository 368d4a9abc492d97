#pragma once

#include <memory>

#include "platform/engine/system/vector.h"
#include "platform/engine/texture/texture2d.h"

// The board screen's pictures, drawn in code: white shapes on transparent for the images to tint.
// Each is a square of the given side in pixels, so that it shows one to one on the screen.
namespace Tabula::App::Icons {

std::shared_ptr<Engine::Texture2D> Pen(int pixels);
std::shared_ptr<Engine::Texture2D> Chalk(int pixels);
std::shared_ptr<Engine::Texture2D> Eraser(int pixels);
// A swatch: the colour button's picture and the presets'.
std::shared_ptr<Engine::Texture2D> Swatch(int pixels);
// A wave of the thickness step's weight, 0 thinnest to 2 thickest.
std::shared_ptr<Engine::Texture2D> Stroke(int step, int pixels);
std::shared_ptr<Engine::Texture2D> Undo(int pixels);
std::shared_ptr<Engine::Texture2D> Redo(int pixels);
std::shared_ptr<Engine::Texture2D> Clear(int pixels);
std::shared_ptr<Engine::Texture2D> Save(int pixels);
std::shared_ptr<Engine::Texture2D> Share(int pixels);
std::shared_ptr<Engine::Texture2D> Back(int pixels);
// Points down; turned half round it points up.
std::shared_ptr<Engine::Texture2D> Chevron(int pixels);
std::shared_ptr<Engine::Texture2D> Close(int pixels);
// A filled circle touching the square's edges: the wheel's shape and the indicator.
std::shared_ptr<Engine::Texture2D> Disc(int pixels);
// A circle's rim of the given width in units of a 100-unit square.
std::shared_ptr<Engine::Texture2D> Ring(int pixels, float width);
// Three quarters of a circle's rim, for a spinner.
std::shared_ptr<Engine::Texture2D> OpenRing(int pixels);
// A rounded square, for the tool selector.
std::shared_ptr<Engine::Texture2D> RoundedSquare(int pixels);

// A rounded rectangle of the size in pixels; with squareBottom only its top corners are round.
std::shared_ptr<Engine::Texture2D> RoundedRect(int width, int height, float cornerPixels, bool squareBottom);
// The given alpha at the bottom, fading out upwards: a panel's shadow on what lies above it.
std::shared_ptr<Engine::Texture2D> UpwardShadow(int height, float alpha);

}  // namespace Tabula::App::Icons
