#pragma once

namespace Tabula::Slate {

// Boot step, after the project store's: stores a board that the last run kept and did not end
// with, then registers the keeper of the open board for the board view to resolve.
class RecoveryModule {
 public:
  RecoveryModule() = delete;

  // Keeps its files in the engine's data folder, boards of the screen's size. Throws
  // InvalidOperationException when the engine has no data folder.
  static void Init();
};

}  // namespace Tabula::Slate
