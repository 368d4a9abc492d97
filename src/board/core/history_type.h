#pragma once

namespace Tabula::Slate::Core {

// The board's history actions; the values also travel in analytics events.
enum class HistoryType { Undo = 0, Redo = 1 };

}  // namespace Tabula::Slate::Core
