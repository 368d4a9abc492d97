#pragma once

#include <vector>

#include "platform/engine/system/color.h"
#include "platform/engine/texture/texture2d.h"

namespace Tabula::Slate::Delivery {

// A stored board's pixels for a surface of width x height, rows from the bottom up. A board of the
// surface's size comes as it is. Any other (one drawn on a phone with another screen) is scaled,
// keeping its aspect ratio, to the largest size that fits inside the surface and centred on the
// background, so the whole drawing stays in view.
std::vector<Engine::Color32> FitBoard(const Engine::Texture2D& board, int width, int height,
                                      Engine::Color32 background);

}  // namespace Tabula::Slate::Delivery
