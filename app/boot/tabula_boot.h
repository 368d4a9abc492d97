#pragma once

#include "src/ads/delivery/app_open_loading_view.h"
#include "src/frame/boot/boot_sequence.h"

namespace Tabula::App {

// The application's boot: every module in the order it runs, and the landing screen first. The scene
// hands down the builder of the launch cover, whose objects it lays out, for the ads module.
BootSequence TabulaBoot(Orvane::Base::Ads::Delivery::BuildLaunchCover buildLaunchCover);

}  // namespace Tabula::App
