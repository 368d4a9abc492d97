#pragma once

#include "src/frame/boot/boot_sequence.h"

namespace Tabula::App {

// The application's boot: every module in the order it runs, and the landing screen first.
BootSequence TabulaBoot();

}  // namespace Tabula::App
