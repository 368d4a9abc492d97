#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/sdk/shared_instance.h"

// The event-analytics SDK: one shared client that takes events with typed properties.
namespace Sdk::Analytics {

using PropertyValue = std::variant<std::string, int, bool, double>;
// In the order the caller built them.
using Properties = std::vector<std::pair<std::string, PropertyValue>>;

class IAnalyticsClient {
 public:
  virtual ~IAnalyticsClient() = default;

  // The SDK's own diagnostic lines in the engine log.
  virtual void SetLogging(bool enabled) = 0;
  // The children's-privacy control; takes effect only when set before Init.
  virtual void SetChildrenPrivacy(bool enabled) = 0;
  // Events and user properties sent before this are dropped.
  virtual void Init(const std::string& apiKey) = 0;
  virtual void SetUserId(const std::string& userId) = 0;
  virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
  virtual void LogEvent(const std::string& name, const Properties& properties) = 0;
};

// The shared client; the simulation unless a test put a double in its place.
SharedInstance<IAnalyticsClient>& SharedClient();

}  // namespace Sdk::Analytics
