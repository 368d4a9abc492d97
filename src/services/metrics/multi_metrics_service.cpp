/*
 * Repeats each metrics call over a list of back ends fixed at construction, using one helper that
 * finishes before it returns. Resume and Pause have two sources, direct calls and the focus
 * subscription, and nothing merges them: a direct Resume followed by a focus gain reaches each
 * back end twice.
 */
#include "src/services/metrics/multi_metrics_service.h"

#include "platform/reactive/application_focus.h"

namespace Orvane::Base::Metrics::Domain {

// The span is read only here. The member vector is const, so the list captured by the subscription
// and the member cannot drift apart.
MultiMetricsService::MultiMetricsService(std::span<const std::shared_ptr<Public::IMetricsService>> adapters)
    : metricsAdapters(adapters.begin(), adapters.end()) {
  // The adapters are this object's own copy, so the subscription may hold them without holding this.
  focusSubscription = Rx::EveryApplicationFocus().Subscribe([adapters = metricsAdapters](const bool& hasFocus) {
    for (const auto& adapter : adapters) {
      if (hasFocus) {
        adapter->Resume();
      } else {
        adapter->Pause();
      }
    }
  });
}

// The focus handler owns its own pointers to the back ends and does not depend on this object, so
// its subscription is ended explicitly.
MultiMetricsService::~MultiMetricsService() { focusSubscription->Dispose(); }

void MultiMetricsService::SetUserProperties(const std::string& property, const std::string& value) {
  // Capturing by reference is enough because ForEach runs the lambda before this method returns. A
  // back end that defers its work has to copy the strings, as the Firebase one does.
  ForEach([&](Public::IMetricsService& adapter) { adapter.SetUserProperties(property, value); });
}

void MultiMetricsService::SetCurrentScreen(const std::string& screenName) {
  ForEach([&](Public::IMetricsService& adapter) { adapter.SetCurrentScreen(screenName); });
}

void MultiMetricsService::Select(const std::string& item, const std::string& type) {
  ForEach([&](Public::IMetricsService& adapter) { adapter.Select(item, type); });
}

void MultiMetricsService::Resume() {
  ForEach([](Public::IMetricsService& adapter) { adapter.Resume(); });
}

void MultiMetricsService::Pause() {
  ForEach([](Public::IMetricsService& adapter) { adapter.Pause(); });
}

void MultiMetricsService::LogEvent(const std::string& eventName) {
  ForEach([&](Public::IMetricsService& adapter) { adapter.LogEvent(eventName); });
}

void MultiMetricsService::LogEvent(const std::string& eventName, const Public::MetricProperties& properties) {
  ForEach([&](Public::IMetricsService& adapter) { adapter.LogEvent(eventName, properties); });
}

}  // namespace Orvane::Base::Metrics::Domain
