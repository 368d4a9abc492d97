#pragma once

#include <string>
#include <vector>

namespace Sdk::AppPlatform {

// One event parameter; the suite takes every value as text.
struct Parameter {
  std::string name;
  std::string value;
  bool operator==(const Parameter&) const = default;
};

// The suite's predefined names for the events and parameters it knows.
namespace EventNames {
inline constexpr const char* AppOpen = "app_open";
inline constexpr const char* ScreenView = "screen_view";
inline constexpr const char* SelectContent = "select_content";
}  // namespace EventNames

namespace ParameterNames {
inline constexpr const char* ContentType = "content_type";
inline constexpr const char* ItemId = "item_id";
inline constexpr const char* ScreenName = "screen_name";
}  // namespace ParameterNames

// The suite's analytics module. Safe from any thread.
class IPlatformAnalytics {
 public:
  virtual ~IPlatformAnalytics() = default;
  virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
  virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
  virtual void LogEvent(const std::string& name) = 0;
  virtual void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) = 0;
};

}  // namespace Sdk::AppPlatform
