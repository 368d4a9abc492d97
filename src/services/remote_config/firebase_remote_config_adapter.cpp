/*
 * Runs a single chain over the remote configuration: wait for readiness, set the defaults, fetch,
 * and activate if the fetch succeeded. The adapter owns the suite and shares a Flow with the
 * callbacks, which carry the chain from step to step through the main thread. Each step locks the
 * suite again and stops quietly if it is gone. GetValue does not wait for the chain but reads the
 * suite directly, while currentState tells how far the chain has come.
 */
#include "src/services/remote_config/firebase_remote_config_adapter.h"

#include <chrono>
#include <functional>
#include <utility>

#include "platform/engine/system/log.h"
#include "platform/reactive/main_thread_dispatcher.h"
#include "src/services/remote_config/firebase_adapter.h"

namespace Orvane::Base::DynamicConfig::Infrastructure {
namespace {

namespace Suite = Sdk::AppPlatform;

// The suite ends its tasks on its own thread; the flow goes on on the main thread.
Suite::TaskCallback OnMainThread(std::function<void(Suite::TaskStatus)> continuation) {
  // The returned callback only posts. The continuation is copied into the posted call, so whatever
  // it captured stays alive until the main thread has run it.
  return [continuation = std::move(continuation)](Suite::TaskStatus status) {
    Rx::MainThreadDispatcher::Post([continuation, status] { continuation(status); });
  };
}

}  // namespace

// Holds the suite weakly: the suite keeps the flow's pending callbacks, and the adapter keeps the
// suite. Once both are gone, a callback still on its way does nothing.
struct FirebaseRemoteConfigAdapter::Flow : std::enable_shared_from_this<Flow> {
  Flow(std::map<std::string, std::string> defaultValues, const std::shared_ptr<Suite::IAppPlatform>& suite)
      : defaults(std::move(defaultValues)), platform(suite) {}

  // If the suite is already gone, the chain ends here and the state stays at WaitingForFirebase.
  void Initialize() {
    const auto suite = platform.lock();
    if (!suite) return;
    // Set before the asynchronous call: its continuation moves the state on to Fetching, perhaps
    // on another thread, and a later write here could set it back.
    currentState = State::Initializing;
    // `defaults` is const, so a copy is made that can be moved into the call.
    std::map<std::string, std::string> values = defaults;
    suite->RemoteConfig().SetDefaultsAsync(std::move(values),
                                           OnMainThread([self = shared_from_this()](Suite::TaskStatus) {
                                             Engine::Log::Info("[Config] Ready");
                                             self->currentState = State::Fetching;
                                             self->Fetch();
                                           }));
  }

  void Fetch() {
    const auto suite = platform.lock();
    if (!suite) return;
    // As in Firebase Remote Config, the argument is the cache expiration: zero makes values
    // fetched earlier count as stale.
    suite->RemoteConfig().FetchAsync(std::chrono::seconds(0),
                                     OnMainThread([self = shared_from_this()](Suite::TaskStatus status) {
                                       self->FetchComplete(status);
                                     }));
  }

  // Weighs two reports: the task's status is only logged, while the suite's lastFetchStatus
  // decides what happens next. A Completed task with a lastFetchStatus of Failure thus logs the
  // completion line, then goes to LogFailure and activates nothing.
  void FetchComplete(Suite::TaskStatus status) {
    const auto suite = platform.lock();
    if (!suite) return;
    Suite::IRemoteConfig& remoteConfig = suite->RemoteConfig();
    switch (status) {
      case Suite::TaskStatus::Canceled:
        Engine::Log::Info("Fetch canceled.");
        break;
      case Suite::TaskStatus::Faulted:
        Engine::Log::Info("Fetch encountered an error.");
        break;
      case Suite::TaskStatus::Completed:
        Engine::Log::Info("Fetch completed successfully!");
        break;
    }
    const Suite::ConfigInfo info = remoteConfig.Info();
    switch (info.lastFetchStatus) {
      case Suite::LastFetchStatus::Pending:
        Engine::Log::Info("Latest Fetch call still pending.");
        break;
      case Suite::LastFetchStatus::Failure:
        LogFailure(info);
        break;
      case Suite::LastFetchStatus::Success:
        // Only a successful fetch is activated; otherwise GetValue goes on answering from what was
        // active before, or from the defaults.
        remoteConfig.ActivateAsync(OnMainThread([self = shared_from_this()](Suite::TaskStatus) { self->Activated(); }));
        break;
    }
    LogAllKeys(remoteConfig);
    // Reached after each outcome above, so UpToDate means that the fetch was dealt with, not that
    // remote values arrived.
    currentState = State::UpToDate;
  }

  // Reads the info afresh for the log line and leaves the state alone.
  void Activated() const {
    if (const auto suite = platform.lock())
      Engine::Log::Info("Remote data loaded and ready (last fetch time " +
                        Suite::FormatDateTime(suite->RemoteConfig().Info().fetchTime) + ").");
  }

  // throttledEndTime is used only for the Throttled reason; Unknown adds no line.
  static void LogFailure(const Suite::ConfigInfo& info) {
    switch (info.lastFetchFailureReason) {
      case Suite::FetchFailureReason::Throttled:
        Engine::Log::Info("Fetch throttled until " + Suite::FormatDateTime(info.throttledEndTime));
        break;
      case Suite::FetchFailureReason::Error:
        Engine::Log::Info("Fetch failed for unknown reason");
        break;
      case Suite::FetchFailureReason::Unknown:
        break;
    }
  }

  // Gathers the keys into one text so that they form a single log entry. A key "a" with the value
  // "1" becomes "a = 1", indented and followed by its source in brackets; without keys the entry
  // is empty.
  static void LogAllKeys(const Suite::IRemoteConfig& remoteConfig) {
    Engine::Log::Info("Current Keys:");
    std::string text;
    for (const std::string& key : remoteConfig.Keys()) {
      const Suite::ConfigValue value = remoteConfig.GetValue(key);
      text += "    " + key + " = " + value.stringValue + " (" + std::string(Suite::ToString(value.source)) + ")\n";
    }
    Engine::Log::Info(text);
  }

  const std::map<std::string, std::string> defaults;
  const std::weak_ptr<Suite::IAppPlatform> platform;
  // Set first on the thread that announces readiness, afterwards on the main thread.
  std::atomic<State> currentState = State::WaitingForFirebase;
};

FirebaseRemoteConfigAdapter::FirebaseRemoteConfigAdapter(std::map<std::string, std::string> defaults)
    : FirebaseRemoteConfigAdapter(std::move(defaults), Firebase::Infrastructure::FirebaseAdapter::InitializedEmitter(),
                                  Suite::SharedPlatform().Get()) {}

// `this->platform` is needed for the Flow: the parameter of the same name has been moved from by
// then. It also relies on `platform` being declared before `flow`.
FirebaseRemoteConfigAdapter::FirebaseRemoteConfigAdapter(std::map<std::string, std::string> defaults,
                                                         const Rx::Observable<Rx::Unit>& initializedEmitter,
                                                         std::shared_ptr<Suite::IAppPlatform> platform)
    : platform(std::move(platform)), flow(std::make_shared<Flow>(std::move(defaults), this->platform)) {
  // Captures the Flow and not `this`, so the callback never depends on the adapter's lifetime. If
  // the suite is already ready, the value is replayed at once and Initialize runs inside this
  // constructor.
  initializedSubscription = initializedEmitter.Subscribe([flow = flow](const Rx::Unit&) { flow->Initialize(); });
}

// Drops a subscription still waiting for readiness. A chain already under way is not cancelled;
// its callbacks hold the Flow themselves.
FirebaseRemoteConfigAdapter::~FirebaseRemoteConfigAdapter() { initializedSubscription->Dispose(); }

std::string FirebaseRemoteConfigAdapter::GetValue(const std::string& key) {
  return platform->RemoteConfig().GetValue(key).stringValue;
}

// An atomic read, since Initialize may be writing the state from another thread.
FirebaseRemoteConfigAdapter::State FirebaseRemoteConfigAdapter::currentState() const { return flow->currentState; }

}  // namespace Orvane::Base::DynamicConfig::Infrastructure
