/*
 * Records analytics calls as text and events as values, for tests to compare. Nothing is filtered:
 * an event logged before Init is kept too. There is no lock, so calls must not overlap between
 * threads.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/engine/system/to_text.h"
#include "platform/sdk/analytics/analytics_client.h"

namespace Sdk::Analytics {

// Test double: keeps every call in order. Setup calls read like "Init(key)"; events and user
// properties are kept with their arguments.
class RecordingAnalyticsClient final : public IAnalyticsClient {
 public:
  // Equality covers the order and the types of the properties: int 1 differs from double 1.0, and
  // the same pairs in another order are unequal.
  struct Event {
    std::string name;
    Properties properties;
    bool operator==(const Event&) const = default;
  };

  void SetLogging(bool enabled) override { calls.push_back("SetLogging(" + Engine::ToText(enabled) + ")"); }
  void SetChildrenPrivacy(bool enabled) override {
    calls.push_back("SetChildrenPrivacy(" + Engine::ToText(enabled) + ")");
  }
  void Init(const std::string& apiKey) override { calls.push_back("Init(" + apiKey + ")"); }
  void SetUserId(const std::string& userId) override { calls.push_back("SetUserId(" + userId + ")"); }
  void SetUserProperty(const std::string& name, const std::string& value) override {
    calls.push_back("SetUserProperty(" + name + ", " + value + ")");
  }
  void LogEvent(const std::string& name, const Properties& properties) override {
    // The name alone goes here, to place the event among the other calls.
    calls.push_back("LogEvent(" + name + ")");
    events.push_back({name, properties});
  }

  std::vector<std::string> calls;
  std::vector<Event> events;
};

}  // namespace Sdk::Analytics
