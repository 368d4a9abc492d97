/*
 * Checks analytics calls against the initialised state and appends the accepted ones to a JSON
 * lines file. Public methods take the mutex first, then use Accepts and Diagnostic, which read the
 * shared flags. Init has to come before events and user properties, and after the children's
 * privacy setting.
 */
#include "platform/sdk/analytics/simulated_analytics_client.h"

#include <variant>

#include "platform/engine/system/log.h"

namespace Sdk::Analytics {

SharedInstance<IAnalyticsClient>& SharedClient() {
  static SharedInstance<IAnalyticsClient> client([] { return std::make_shared<SimulatedAnalyticsClient>(); });
  return client;
}

SimulatedAnalyticsClient::SimulatedAnalyticsClient() : file_(FileName) {}

void SimulatedAnalyticsClient::SetLogging(bool enabled) {
  const std::lock_guard lock(mutex_);
  logging_ = enabled;
}

void SimulatedAnalyticsClient::SetChildrenPrivacy(bool enabled) {
  const std::lock_guard lock(mutex_);
  if (initialized_) {
    Engine::Log::Warning("Analytics: the children's privacy control must be set before initialisation");
    return;
  }
  childrenPrivacy_ = enabled;
}

void SimulatedAnalyticsClient::Init(const std::string& apiKey) {
  const std::lock_guard lock(mutex_);
  // An empty key still initialises the client; only the diagnostic line mentions it.
  initialized_ = true;
  Diagnostic(std::string("initialised") + (apiKey.empty() ? " without an API key" : "") +
             (childrenPrivacy_ ? ", children's privacy on" : ""));
}

// Accepted before Init as well. The id is only held in memory, and the diagnostic line leaves its
// value out.
void SimulatedAnalyticsClient::SetUserId(const std::string& userId) {
  const std::lock_guard lock(mutex_);
  userId_ = userId;
  Diagnostic("user id set");
}

void SimulatedAnalyticsClient::SetUserProperty(const std::string& name, const std::string& value) {
  const std::lock_guard lock(mutex_);
  if (!Accepts("user property " + name)) return;
  file_.Append({{"type", "user_property"}, {"name", name}, {"value", value}});
  Diagnostic("user property " + name);
}

void SimulatedAnalyticsClient::LogEvent(const std::string& name, const Properties& properties) {
  const std::lock_guard lock(mutex_);
  if (!Accepts("event " + name)) return;
  // The ordered object keeps the caller's property order. If a key occurs twice, the later value
  // replaces the earlier one in the first one's place.
  nlohmann::ordered_json values = nlohmann::ordered_json::object();
  for (const auto& property : properties)
    std::visit([&values, &key = property.first](const auto& typed) { values[key] = typed; }, property.second);
  file_.Append({{"type", "event"}, {"name", name}, {"properties", std::move(values)}});
  Diagnostic("event " + name);
}

bool SimulatedAnalyticsClient::ChildrenPrivacy() const {
  const std::lock_guard lock(mutex_);
  return childrenPrivacy_;
}

std::string SimulatedAnalyticsClient::UserId() const {
  const std::lock_guard lock(mutex_);
  return userId_;
}

// The caller must hold mutex_. Locking it here would lock a non-recursive mutex twice. The same
// goes for Diagnostic.
bool SimulatedAnalyticsClient::Accepts(const std::string& what) const {
  if (initialized_) return true;
  Engine::Log::Warning("Analytics: " + what + " dropped, the client is not initialised");
  return false;
}

void SimulatedAnalyticsClient::Diagnostic(const std::string& message) const {
  if (logging_) Engine::Log::Debug("Analytics: " + message);
}

}  // namespace Sdk::Analytics
