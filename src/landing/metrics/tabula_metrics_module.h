#pragma once

namespace Tabula::Metrics {

// Boot module: the application's event catalogue over IMetricsService, registered as TabulaMetrics.
class TabulaMetricsModule {
 public:
  TabulaMetricsModule() = delete;
  static void Init();
};

}  // namespace Tabula::Metrics
