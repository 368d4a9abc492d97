#pragma once

namespace Tabula::Slate::Core {

// The board's tools; the values also travel in analytics events.
enum class BrushType { Pen = 0, Chalk = 1, Eraser = 2 };

}  // namespace Tabula::Slate::Core
