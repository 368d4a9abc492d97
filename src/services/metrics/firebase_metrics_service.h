#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/reactive/disposable.h"
#include "platform/reactive/observable.h"
#include "platform/reactive/unit.h"
#include "platform/sdk/app_platform/app_platform.h"
#include "src/services/metrics/i_metrics_service.h"

namespace Orvane::Base::Metrics::Infrastructure {

// The app-platform analytics back end. Until the suite is ready every call waits in a queue; on
// readiness the queue is sent in call order, then calls pass straight through. Parameter values
// are sent as text.
//
// Readiness comes on the suite's own thread while the main thread keeps calling. One lock covers
// the flag, the queue and the sending itself, so a call either joins the queue before the drain
// takes it or is sent after the drain has finished: none is lost, none is sent twice, and the
// suite receives them in call order.
class FirebaseMetricsService final : public Public::IMetricsService {
 public:
  // The shared suite and its readiness signal.
  FirebaseMetricsService();
  FirebaseMetricsService(const Rx::Observable<Rx::Unit>& initializedEmitter,
                         std::shared_ptr<Sdk::AppPlatform::IAppPlatform> platform);
  ~FirebaseMetricsService() override;
  FirebaseMetricsService(const FirebaseMetricsService&) = delete;
  FirebaseMetricsService& operator=(const FirebaseMetricsService&) = delete;

  void SetUserProperties(const std::string& property, const std::string& value) override;
  void SetCurrentScreen(const std::string& screenName) override;
  void Select(const std::string& item, const std::string& type) override;
  void Resume() override;
  void Pause() override;
  void LogEvent(const std::string& eventName) override;
  void LogEvent(const std::string& eventName, const Public::MetricProperties& properties) override;

 private:
  using DeferredCall = std::function<void(Sdk::AppPlatform::IPlatformAnalytics& analytics)>;

  // Shared with the readiness subscription, which may outlive this object by one emission. It
  // holds the suite weakly, since the suite may hold the readiness signal until it announces it.
  struct Sender {
    std::weak_ptr<Sdk::AppPlatform::IAppPlatform> platform;
    std::mutex mutex;
    bool initialized = false;
    std::deque<DeferredCall> pendingEvents;

    void Send(DeferredCall call);
    void OnInitialized();
  };

  std::shared_ptr<Sdk::AppPlatform::IAppPlatform> platform;
  std::shared_ptr<Sender> sender;
  std::shared_ptr<Rx::IDisposable> initializedSubscription;
};

}  // namespace Orvane::Base::Metrics::Infrastructure
