#pragma once

#include <memory>
#include <vector>

#include "platform/engine/system/color.h"

namespace Tabula::Slate::Core {

// Every pixel of the board, row by row from the bottom row upwards: pixel (x, y) is entry y * width + x.
// Shared and never changed once made, so the history and its users hand it around without copying
// 10 MB; restoring one copies it into the board.
using Snapshot = std::shared_ptr<const std::vector<Engine::Color32>>;

}  // namespace Tabula::Slate::Core
