#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Orvane::Base::Metrics::Public {

// A parameter value keeps its own type; each back end decides how to send it.
using MetricValue = std::variant<std::string, int, bool, double>;
// Parameters in the order they were added, which is the order the back ends receive them in.
using MetricProperties = std::vector<std::pair<std::string, MetricValue>>;

inline constexpr const char* DefaultSelectType = "generic";

// Every analytics call of the application. Nothing is answered and no failure reaches the caller.
class IMetricsService {
 public:
  virtual ~IMetricsService() = default;
  virtual void SetUserProperties(const std::string& property, const std::string& value) = 0;
  virtual void SetCurrentScreen(const std::string& screenName) = 0;
  virtual void Select(const std::string& item, const std::string& type = DefaultSelectType) = 0;
  virtual void Resume() = 0;
  virtual void Pause() = 0;
  virtual void LogEvent(const std::string& eventName) = 0;
  virtual void LogEvent(const std::string& eventName, const MetricProperties& properties) = 0;
};

}  // namespace Orvane::Base::Metrics::Public
