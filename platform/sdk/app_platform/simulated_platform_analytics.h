#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/sdk/analytics/json_lines_file.h"
#include "platform/sdk/app_platform/platform_analytics.h"

namespace Sdk::AppPlatform {

// Appends to <data dir>/analytics/platform.jsonl: {"type":"event","name":N,"parameters":[[k,v],...]}
// and {"type":"user_property","name":P,"value":V}. Collection is off until switched on; what comes
// before is dropped (said once in the log).
class SimulatedPlatformAnalytics final : public IPlatformAnalytics {
 public:
  static constexpr const char* FileName = "platform.jsonl";

  SimulatedPlatformAnalytics();

  void SetAnalyticsCollectionEnabled(bool enabled) override;
  void SetUserProperty(const std::string& name, const std::string& value) override;
  void LogEvent(const std::string& name) override;
  void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) override;

 private:
  bool Collecting();

  std::mutex mutex_;
  Analytics::JsonLinesFile file_;
  bool collecting_ = false;
  bool toldDropping_ = false;
};

}  // namespace Sdk::AppPlatform
