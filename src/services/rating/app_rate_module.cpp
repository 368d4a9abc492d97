/*
 * Registers the rating feature's configuration, its launch and answer store, and the object that
 * depends on that store.
 */
#include "src/services/rating/app_rate_module.h"

#include <memory>

#include "src/frame/boot/core_module.h"
#include "src/frame/container/dependency_manager.h"
#include "src/services/rating/app_rate_config.h"
#include "src/services/rating/prefs_rate_state_repository.h"
#include "src/services/rating/should_show_rate_button.h"

namespace Orvane::Base::AppRate {

void AppRateModule::Init() {
  using Utils::DependencyManager;
  DependencyManager::Register<AppRateConfig>(Shared::CoreModule::FindConfig<AppRateConfig>("appRateConfig"));
  // One instance goes to both the container and ShouldShowRateButton. Constructing it raises the
  // stored launch count, so making another for the second use would count this launch twice.
  const std::shared_ptr<Public::IRateStateRepository> repository =
      std::make_shared<Infrastructure::PrefsRateStateRepository>();
  DependencyManager::Register<Public::IRateStateRepository>(repository);
  DependencyManager::Register<Domain::ShouldShowRateButton>(std::make_shared<Domain::ShouldShowRateButton>(repository));
}

}  // namespace Orvane::Base::AppRate
