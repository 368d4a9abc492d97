/*
 * Writes events and user properties as JSON records while collection is on. One mutex guards the
 * switch, the file and the warning flag, so calls from several threads are written one at a time.
 * Both kinds of record pass through Collecting first.
 */
#include "platform/sdk/app_platform/simulated_platform_analytics.h"

#include "platform/engine/system/log.h"

namespace Sdk::AppPlatform {

SimulatedPlatformAnalytics::SimulatedPlatformAnalytics() : file_(FileName) {}

void SimulatedPlatformAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
  const std::lock_guard lock(mutex_);
  collecting_ = enabled;
}

void SimulatedPlatformAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
  const std::lock_guard lock(mutex_);
  if (Collecting()) file_.Append({{"type", "user_property"}, {"name", name}, {"value", value}});
}

// Takes no lock itself: the overload it calls locks the same non-recursive mutex.
void SimulatedPlatformAnalytics::LogEvent(const std::string& name) { LogEvent(name, {}); }

void SimulatedPlatformAnalytics::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
  const std::lock_guard lock(mutex_);
  if (!Collecting()) return;
  // Starting from an array makes an event without parameters write [] rather than null.
  nlohmann::ordered_json pairs = nlohmann::ordered_json::array();
  for (const auto& parameter : parameters) pairs.push_back({parameter.name, parameter.value});
  file_.Append({{"type", "event"}, {"name", name}, {"parameters", std::move(pairs)}});
}

// Call with mutex_ held, as it reads and changes shared flags. The warning flag is not reset, so
// switching collection off again later gives no second warning.
bool SimulatedPlatformAnalytics::Collecting() {
  if (collecting_) return true;
  if (!toldDropping_) {
    toldDropping_ = true;
    Engine::Log::Warning("App platform analytics: collection is off, events are dropped");
  }
  return false;
}

}  // namespace Sdk::AppPlatform
