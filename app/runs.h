#pragma once

#include "app/command_line.h"

namespace Tabula::App {

// Each answers the process's exit code: 0 when the run ended well, 2 for a bad script line, 1 when boot
// stopped or the run leaves a drawing unstored (kept only in the recovery file, or lost).
// Failures of the platform (a data folder or window that cannot be opened) are thrown.
int RunWindow(const Options& options);
int RunHeadless(const Options& options);

}  // namespace Tabula::App
