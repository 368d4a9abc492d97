#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/reactive/disposable.h"
#include "src/services/metrics/i_metrics_service.h"

namespace Orvane::Base::Metrics::Domain {

// Hands every call to each back end in turn, in list order, and reports the application's focus
// changes to them as Resume and Pause.
class MultiMetricsService final : public Public::IMetricsService {
 public:
  explicit MultiMetricsService(std::span<const std::shared_ptr<Public::IMetricsService>> adapters);
  ~MultiMetricsService() override;
  MultiMetricsService(const MultiMetricsService&) = delete;
  MultiMetricsService& operator=(const MultiMetricsService&) = delete;

  void SetUserProperties(const std::string& property, const std::string& value) override;
  void SetCurrentScreen(const std::string& screenName) override;
  void Select(const std::string& item, const std::string& type) override;
  void Resume() override;
  void Pause() override;
  void LogEvent(const std::string& eventName) override;
  void LogEvent(const std::string& eventName, const Public::MetricProperties& properties) override;

 private:
  template <typename Call>
  void ForEach(const Call& call) const {
    for (const auto& adapter : metricsAdapters) call(*adapter);
  }

  const std::vector<std::shared_ptr<Public::IMetricsService>> metricsAdapters;
  std::shared_ptr<Rx::IDisposable> focusSubscription;
};

}  // namespace Orvane::Base::Metrics::Domain
