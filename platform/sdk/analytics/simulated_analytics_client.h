#pragma once

#include <mutex>
#include <string>

#include "platform/sdk/analytics/analytics_client.h"
#include "platform/sdk/analytics/json_lines_file.h"

namespace Sdk::Analytics {

// The desktop stand-in: instead of sending, it appends each event and user property to
// <data dir>/analytics/events.jsonl as {"type":"event","name":N,"properties":{...}} (values with
// their own JSON types) and {"type":"user_property","name":P,"value":V}. The API key is kept only
// to tell whether the client was initialised: it is never written or logged.
class SimulatedAnalyticsClient final : public IAnalyticsClient {
 public:
  static constexpr const char* FileName = "events.jsonl";

  SimulatedAnalyticsClient();

  void SetLogging(bool enabled) override;
  void SetChildrenPrivacy(bool enabled) override;
  void Init(const std::string& apiKey) override;
  void SetUserId(const std::string& userId) override;
  void SetUserProperty(const std::string& name, const std::string& value) override;
  void LogEvent(const std::string& name, const Properties& properties) override;

  bool ChildrenPrivacy() const;
  std::string UserId() const;

 private:
  // False, with a warning, for what comes before Init.
  bool Accepts(const std::string& what) const;
  void Diagnostic(const std::string& message) const;

  mutable std::mutex mutex_;
  JsonLinesFile file_;
  bool logging_ = false;
  bool childrenPrivacy_ = false;
  bool initialized_ = false;
  std::string userId_;
};

}  // namespace Sdk::Analytics
