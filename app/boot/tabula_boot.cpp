/*
 * Describes the boot as data: a list of module initialisers and a function that opens the first
 * screen. Nothing is initialised here; the sequence is returned for TabulaInit, which gets it in
 * BuildApplicationScene. Each step receives the BootScene and passes on just the part its module
 * needs, the scene or the views container, so the modules don't have to know the boot.
 */
#include "app/boot/tabula_boot.h"

#include "src/ads/ads_module.h"
#include "src/board/recovery/recovery_module.h"
#include "src/frame/boot/core_module.h"
#include "src/frame/navigation/navigation_module.h"
#include "src/frame/navigation/navigator.h"
#include "src/landing/metrics/tabula_metrics_module.h"
#include "src/landing/projects/landing_module.h"
#include "src/landing/public/i_landing_view.h"
#include "src/services/metrics/metrics_module.h"
#include "src/services/rating/app_rate_module.h"
#include "src/services/remote_config/dynamic_config_module.h"
#include "src/services/remote_config/firebase_module.h"

namespace Tabula::App {

BootSequence TabulaBoot(Orvane::Base::Ads::Delivery::BuildLaunchCover buildLaunchCover) {
  namespace Base = Orvane::Base;
  // The position in the list is the order of the steps, so a new module goes after those it relies
  // on. The ads step keeps its own copy of the builder, because it runs after this function has
  // returned and the parameter is gone.
  return {
      .modules =
          {
              [](const BootScene& boot) { Base::Shared::CoreModule::Init(boot.scene); },
              [](const BootScene&) { Base::Firebase::FirebaseModule::Init(); },
              [](const BootScene&) { Base::AppRate::AppRateModule::Init(); },
              [](const BootScene&) { Base::Metrics::MetricsModule::Init(); },
              [](const BootScene&) { Base::DynamicConfig::DynamicConfigModule::Init(); },
              [buildLaunchCover](const BootScene& boot) { Base::Ads::AdsModule::Init(boot.scene, buildLaunchCover); },
              [](const BootScene& boot) { Base::Navigation::NavigationModule::Init(boot.viewsContainer); },
              [](const BootScene&) { Metrics::TabulaMetricsModule::Init(); },
              [](const BootScene&) { Landing::LandingModule::Init(); },
              // After the store exists: a board a killed run kept becomes a project.
              [](const BootScene&) { Slate::RecoveryModule::Init(); },
          },
      .openFirstScreen =
          [](Base::Navigation::Navigator& navigator) { navigator.OpenScreen<Landing::Presentation::ILandingView>(); },
  };
}

}  // namespace Tabula::App
