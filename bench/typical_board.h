#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/texture/texture2d.h"

namespace Bench {

// A 1080 x 2400 drawing, about 300 pen and chalk strokes on white, as a PNG file (bench/data).
const std::vector<std::uint8_t>& TypicalBoardPng();

// The same board as the drawing surface holds it: an RGB PNG loads as RGB24.
std::unique_ptr<Engine::Texture2D> LoadTypicalBoard();

}  // namespace Bench
