/*
 * Wraps the registered IMetricsService in a TabulaMetrics and registers the result;
 * IMetricsService must be registered beforehand, because Init resolves it on the spot.
 */
#include "src/landing/metrics/tabula_metrics_module.h"

#include <memory>

#include "src/frame/container/dependency_manager.h"
#include "src/landing/metrics/tabula_metrics.h"

namespace Tabula::Metrics {

void TabulaMetricsModule::Init() {
  using Orvane::Utils::DependencyManager;
  DependencyManager::Register<TabulaMetrics>(std::make_shared<TabulaMetrics>(
      DependencyManager::Resolve<Orvane::Base::Metrics::Public::IMetricsService>()));
}

}  // namespace Tabula::Metrics
