#include "src/services/remote_config/firebase_adapter.h"

#include <string>
#include <utility>

#include "platform/engine/system/log.h"
#include "platform/reactive/main_thread_dispatcher.h"

namespace Orvane::Base::Firebase::Infrastructure {
namespace {

using Sdk::AppPlatform::DependencyStatus;

void OnDependenciesChecked(Sdk::AppPlatform::IAppPlatform& platform, const ReadySignal& initializedSubject,
                           DependencyStatus status) {
  if (status != DependencyStatus::Available) {
    Engine::Log::Error("Could not resolve all Firebase dependencies: " + std::string(Sdk::AppPlatform::ToString(status)));
    return;
  }
  platform.Analytics().SetAnalyticsCollectionEnabled(true);
  // The token is a credential of this install: its arrival is logged, its value is not. Messaging
  // answers on its own thread; the lines are written from the main thread so the log keeps one order.
  platform.Messaging().AddTokenReceivedHandler([](const std::string&) {
    Rx::MainThreadDispatcher::Post([] { Engine::Log::Info("[Firebase] Received Registration Token"); });
  });
  platform.Messaging().AddMessageReceivedHandler([](const Sdk::AppPlatform::Message& message) {
    Rx::MainThreadDispatcher::Post(
        [from = message.from] { Engine::Log::Info("[Firebase] Received a new message from: " + from); });
  });
  initializedSubject.Emit();
}

}  // namespace

FirebaseAdapter::FirebaseAdapter() : FirebaseAdapter(Sdk::AppPlatform::SharedPlatform().Get(), SharedInitializedSubject()) {}

FirebaseAdapter::FirebaseAdapter(std::shared_ptr<Sdk::AppPlatform::IAppPlatform> platform,
                                 ReadySignal initializedSubject) {
  // Weakly: the suite keeps this callback until the check ends, and must not keep itself.
  platform->CheckAndFixDependenciesAsync(
      [suite = std::weak_ptr(platform), initializedSubject = std::move(initializedSubject)](DependencyStatus status) {
        if (const auto alive = suite.lock()) OnDependenciesChecked(*alive, initializedSubject, status);
      });
}

Rx::Observable<Rx::Unit> FirebaseAdapter::InitializedEmitter() { return SharedInitializedSubject().AsObservable(); }

const ReadySignal& FirebaseAdapter::SharedInitializedSubject() {
  static const ReadySignal subject;
  return subject;
}

}  // namespace Orvane::Base::Firebase::Infrastructure
