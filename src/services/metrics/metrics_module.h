#pragma once

namespace Orvane::Base::Metrics {

// Boot module: builds the analytics back ends that "metricsConfig" enables and registers their
// fan-out as IMetricsService.
class MetricsModule {
 public:
  MetricsModule() = delete;
  static void Init();
};

}  // namespace Orvane::Base::Metrics
