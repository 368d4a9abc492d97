/*
 * Reads the metrics configuration, builds the enabled back ends and registers a single service
 * that wraps them. The order of the two checks is the order in which each call later reaches the
 * back ends. With both flags off the list is empty, and the registered service accepts calls and
 * does nothing.
 */
#include "src/services/metrics/metrics_module.h"

#include <memory>
#include <vector>

#include "src/frame/boot/core_module.h"
#include "src/frame/container/dependency_manager.h"
#include "src/services/metrics/amplitude_metrics_service.h"
#include "src/services/metrics/firebase_metrics_service.h"
#include "src/services/metrics/metrics_config.h"
#include "src/services/metrics/multi_metrics_service.h"

namespace Orvane::Base::Metrics {

void MetricsModule::Init() {
  const auto config = Shared::CoreModule::FindConfig<MetricsConfig>("metricsConfig");
  std::vector<std::shared_ptr<Public::IMetricsService>> adapters;
  if (config->EnableAmplitude)
    adapters.push_back(std::make_shared<Infrastructure::AmplitudeMetricsService>(config->AmplitudeApiKey, config->ChildrenMode));
  if (config->EnableFirebase) adapters.push_back(std::make_shared<Infrastructure::FirebaseMetricsService>());
  // Registered under the interface type, which is what users ask the container for. The wrapper
  // copies the pointers, so the local list may end with this method.
  Utils::DependencyManager::Register<Public::IMetricsService>(
      std::shared_ptr<Public::IMetricsService>(std::make_shared<Domain::MultiMetricsService>(adapters)));
}

}  // namespace Orvane::Base::Metrics
