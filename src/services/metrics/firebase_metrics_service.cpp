/*
 * Packs each metrics call into a closure that owns copies of its arguments and receives the
 * analytics object only when it runs. The closures pass through Sender::Send, which stores them
 * before readiness and runs them at once afterwards; OnInitialized empties the store. Both work
 * under the same mutex and reach the suite through a weak pointer, so a call is dropped if the
 * suite has gone by then.
 */
#include "src/services/metrics/firebase_metrics_service.h"

#include <utility>
#include <variant>
#include <vector>

#include "platform/engine/system/to_text.h"
#include "src/services/remote_config/firebase_adapter.h"

namespace Orvane::Base::Metrics::Infrastructure {
namespace {

namespace Suite = Sdk::AppPlatform;

// The generic lambda picks the ToText overload for whichever type the variant holds. A type added
// to MetricValue needs a matching overload, or this stops compiling.
std::string TextOf(const Public::MetricValue& value) {
  return std::visit([](const auto& typed) { return Engine::ToText(typed); }, value);
}

}  // namespace

FirebaseMetricsService::FirebaseMetricsService()
    : FirebaseMetricsService(Firebase::Infrastructure::FirebaseAdapter::InitializedEmitter(),
                             Suite::SharedPlatform().Get()) {}

FirebaseMetricsService::FirebaseMetricsService(const Rx::Observable<Rx::Unit>& initializedEmitter,
                                               std::shared_ptr<Suite::IAppPlatform> platform)
    : platform(std::move(platform)), sender(std::make_shared<Sender>()) {
  // The this-> is needed: the parameter of the same name has been moved from and is empty here.
  // This assignment must also come before the subscription, because a drain without a platform
  // discards the queue.
  sender->platform = this->platform;
  initializedSubscription =
      initializedEmitter.Subscribe([sender = sender](const Rx::Unit&) { sender->OnInitialized(); });
}

FirebaseMetricsService::~FirebaseMetricsService() { initializedSubscription->Dispose(); }

void FirebaseMetricsService::Sender::Send(DeferredCall call) {
  // The mutex is not recursive and stays held while the call runs, so a call must not lead back
  // into Send on the same thread.
  const std::lock_guard lock(mutex);
  if (!initialized) {
    pendingEvents.push_back(std::move(call));
    return;
  }
  if (const auto suite = platform.lock()) call(suite->Analytics());
}

void FirebaseMetricsService::Sender::OnInitialized() {
  const std::lock_guard lock(mutex);
  // A repeated signal ends here, so the drain happens once.
  if (initialized) return;
  initialized = true;
  // Locked once for the whole drain, which keeps the suite alive until the last queued call. If it
  // has gone, the loop still empties the queue without sending. With A and B queued, a C that
  // arrives now waits for the mutex and goes out after B.
  const auto suite = platform.lock();
  while (!pendingEvents.empty()) {
    const DeferredCall call = std::move(pendingEvents.front());
    pendingEvents.pop_front();
    if (suite) call(suite->Analytics());
  }
}

void FirebaseMetricsService::SetUserProperties(const std::string& property, const std::string& value) {
  sender->Send([property, value](Suite::IPlatformAnalytics& analytics) { analytics.SetUserProperty(property, value); });
}

void FirebaseMetricsService::SetCurrentScreen(const std::string& screenName) {
  sender->Send([screenName](Suite::IPlatformAnalytics& analytics) {
    analytics.LogEvent(Suite::EventNames::ScreenView, {{Suite::ParameterNames::ScreenName, screenName}});
  });
}

void FirebaseMetricsService::Select(const std::string& item, const std::string& type) {
  sender->Send([item, type](Suite::IPlatformAnalytics& analytics) {
    analytics.LogEvent(Suite::EventNames::SelectContent,
                       {{Suite::ParameterNames::ContentType, type}, {Suite::ParameterNames::ItemId, item}});
  });
}

void FirebaseMetricsService::Resume() {
  sender->Send([](Suite::IPlatformAnalytics& analytics) { analytics.LogEvent(Suite::EventNames::AppOpen); });
}

void FirebaseMetricsService::Pause() {
  sender->Send([](Suite::IPlatformAnalytics& analytics) { analytics.LogEvent("pause"); });
}

void FirebaseMetricsService::LogEvent(const std::string& eventName) {
  sender->Send([eventName](Suite::IPlatformAnalytics& analytics) { analytics.LogEvent(eventName); });
}

// The values become text here, while the caller's list is certain to exist; the closure then owns
// the finished parameters and can wait in the queue without referring to the list.
void FirebaseMetricsService::LogEvent(const std::string& eventName, const Public::MetricProperties& properties) {
  std::vector<Suite::Parameter> parameters;
  parameters.reserve(properties.size());
  for (const auto& [key, value] : properties) parameters.push_back({key, TextOf(value)});
  sender->Send([eventName, parameters = std::move(parameters)](Suite::IPlatformAnalytics& analytics) {
    analytics.LogEvent(eventName, parameters);
  });
}

}  // namespace Orvane::Base::Metrics::Infrastructure
