/*
 * Declares a metrics back end built from an API key and a children-mode flag, whose calls share
 * one analytics client held for the life of the service.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/sdk/analytics/analytics_client.h"
#include "src/services/metrics/i_metrics_service.h"

namespace Orvane::Base::Metrics::Infrastructure {

// The event-analytics back end: ready once constructed; parameter values keep their own types.
class AmplitudeMetricsService final : public Public::IMetricsService {
 public:
  AmplitudeMetricsService(const std::string& apiKey, bool childrenMode);

  void SetUserProperties(const std::string& property, const std::string& value) override;
  void SetCurrentScreen(const std::string& screenName) override;
  // The default type is declared on the interface, so a call made directly on this class has to
  // pass the type itself.
  void Select(const std::string& item, const std::string& type) override;
  void Resume() override;
  void Pause() override;
  void LogEvent(const std::string& eventName) override;
  void LogEvent(const std::string& eventName, const Public::MetricProperties& properties) override;

 private:
  std::shared_ptr<Sdk::Analytics::IAnalyticsClient> amplitude;
};

}  // namespace Orvane::Base::Metrics::Infrastructure
