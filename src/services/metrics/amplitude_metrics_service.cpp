/*
 * Forwards screens, selections, pauses and other events to the shared analytics client. The
 * constructor configures and starts that client, and the other methods send through the pointer it
 * stored.
 */
#include "src/services/metrics/amplitude_metrics_service.h"

#include <variant>

#include "platform/sdk/device/device.h"

namespace Orvane::Base::Metrics::Infrastructure {

AmplitudeMetricsService::AmplitudeMetricsService(const std::string& apiKey, bool childrenMode)
    : amplitude(Sdk::Analytics::SharedClient().Get()) {
  amplitude->SetLogging(true);
  // False leaves the shared client's setting untouched rather than turning it off. The call
  // precedes Init so that the setting is in place when the client starts.
  if (childrenMode) amplitude->SetChildrenPrivacy(true);
  amplitude->Init(apiKey);
  // The user id is the device's identifier, so events are grouped by device, not by a login.
  amplitude->SetUserId(Sdk::Device::SharedDevice().Get()->DeviceUniqueIdentifier());
}

void AmplitudeMetricsService::SetUserProperties(const std::string& property, const std::string& value) {
  amplitude->SetUserProperty(property, value);
}

void AmplitudeMetricsService::SetCurrentScreen(const std::string& screenName) {
  amplitude->LogEvent("current_screen", {{"screen", screenName}});
}

void AmplitudeMetricsService::Select(const std::string& item, const std::string& type) {
  amplitude->LogEvent("select", {{"itemId", item}, {"contentType", type}});
}

void AmplitudeMetricsService::Resume() { LogEvent("resume"); }

void AmplitudeMetricsService::Pause() { LogEvent("pause"); }

void AmplitudeMetricsService::LogEvent(const std::string& eventName) { amplitude->LogEvent(eventName, {}); }

void AmplitudeMetricsService::LogEvent(const std::string& eventName, const Public::MetricProperties& properties) {
  Sdk::Analytics::Properties converted;
  converted.reserve(properties.size());
  // The visitor passes on the value in its held type, so each alternative of the variant must be
  // convertible to PropertyValue or this does not compile. An empty set sends the event without
  // properties.
  for (const auto& [key, value] : properties)
    converted.emplace_back(key, std::visit([](const auto& typed) { return Sdk::Analytics::PropertyValue(typed); }, value));
  amplitude->LogEvent(eventName, converted);
}

}  // namespace Orvane::Base::Metrics::Infrastructure
