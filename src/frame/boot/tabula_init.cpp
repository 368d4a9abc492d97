#include "src/frame/boot/tabula_init.h"

#include <exception>

#include "platform/engine/core/application.h"
#include "platform/engine/core/game_object.h"
#include "src/board/recovery/recovery_module.h"
#include "src/ads/ads_module.h"
#include "src/frame/boot/core_module.h"
#include "src/frame/navigation/navigation_module.h"
#include "src/frame/container/dependency_manager.h"
#include "src/frame/navigation/navigator.h"
#include "src/landing/metrics/tabula_metrics_module.h"
#include "src/landing/presentation/i_landing_view.h"
#include "src/landing/projects/landing_module.h"
#include "src/services/metrics/metrics_module.h"
#include "src/services/rating/app_rate_module.h"
#include "src/services/remote_config/dynamic_config_module.h"
#include "src/services/remote_config/firebase_module.h"

namespace Tabula {

TabulaInit::TabulaInit(Engine::GameObject& viewsContainer) : viewsContainer(&viewsContainer) {}

void TabulaInit::Awake() {
  Engine::Application::SetTargetFrameRate(TargetFrameRate);
  try {
    Orvane::Base::Shared::CoreModule::Init(gameObject()->scene());
    Orvane::Base::Firebase::FirebaseModule::Init();
    Orvane::Base::AppRate::AppRateModule::Init();
    Orvane::Base::Metrics::MetricsModule::Init();
    Orvane::Base::DynamicConfig::DynamicConfigModule::Init();
    Orvane::Base::Ads::AdsModule::Init(gameObject()->scene());
    Orvane::Base::Navigation::NavigationModule::Init(*viewsContainer);
    Metrics::TabulaMetricsModule::Init();
    Landing::LandingModule::Init();
    Slate::RecoveryModule::Init();
  } catch (const std::exception& error) {
    bootFailure = error.what();
    throw;
  }
}

void TabulaInit::Start() {
  if (bootFailure) return;
  const auto navigator = Orvane::Utils::DependencyManager::Resolve<Orvane::Base::Navigation::Navigator>();
  navigator->InitializeViews();
  navigator->OpenScreen<Landing::Presentation::ILandingView>();
}

}  // namespace Tabula
