/*
 * Simulates remote configuration in three steps: defaults are installed, a fetch puts the server's
 * values aside, and activation makes them visible to Keys and GetValue. The settings are read once
 * into an immutable Server, so every fetch has the same outcome. What changes lives in a
 * mutex-guarded State. Delayed lambdas share ownership of these two and do not use the module
 * object. Each releases the lock before calling onDone, so the callback may read the configuration
 * at once.
 */
#include "platform/sdk/app_platform/simulated_remote_config.h"

#include <array>
#include <cmath>
#include <set>
#include <utility>

namespace Sdk::AppPlatform {
namespace {

constexpr std::array<std::pair<FetchOutcome, std::string_view>, 5> OutcomeNames{{
    {FetchOutcome::Success, "success"},
    {FetchOutcome::Pending, "pending"},
    {FetchOutcome::Throttled, "throttled"},
    {FetchOutcome::Failed, "failed"},
    {FetchOutcome::Canceled, "canceled"},
}};

// Names must match exactly; a missing setting means success, and an unknown one throws.
FetchOutcome ParseOutcome(const Settings& settings) {
  const std::string name = settings.Get("fetchOutcome", "success");
  for (const auto& [outcome, outcomeName] : OutcomeNames)
    if (outcomeName == name) return outcome;
  throw settings.MustBe("fetchOutcome", "success, pending, throttled, failed or canceled");
}

}  // namespace

SimulatedRemoteConfig::SimulatedRemoteConfig(const Settings& settings, WorkerAnswers& answers)
    : answers_(answers),
      server_(std::make_shared<const Server>(ReadServer(settings))),
      state_(std::make_shared<State>()) {}

SimulatedRemoteConfig::Server SimulatedRemoteConfig::ReadServer(const Settings& settings) {
  settings.CheckKeys({"fetchOutcome", "remoteValues", "throttleSeconds", "setDefaultsDelaySeconds",
                      "fetchDelaySeconds", "activateDelaySeconds", "clockStartUnixSeconds"});
  Server server;
  server.outcome = ParseOutcome(settings);
  server.values = settings.StringMap("remoteValues");
  server.throttle = std::chrono::seconds(settings.Count("throttleSeconds", 3600));
  // The delays fall back to the initial values declared in Server, so those defaults are kept in
  // one place.
  server.setDefaultsDelay = settings.Seconds("setDefaultsDelaySeconds", server.setDefaultsDelay);
  server.fetchDelay = settings.Seconds("fetchDelaySeconds", server.fetchDelay);
  server.activateDelay = settings.Seconds("activateDelaySeconds", server.activateDelay);
  server.clockStart = std::chrono::seconds(settings.Get<int>("clockStartUnixSeconds", 1704067200));
  return server;
}

void SimulatedRemoteConfig::SetDefaultsAsync(std::map<std::string, std::string> defaults, TaskCallback onDone) {
  answers_.Deliver(server_->setDefaultsDelay,
                   [state = state_, defaults = std::move(defaults), onDone = std::move(onDone)](double) {
                     {
                       const std::lock_guard lock(state->mutex);
                       // Replaces the whole map: a key from an earlier call that is absent from
                       // this one is gone.
                       state->defaults = defaults;
                     }
                     onDone(TaskStatus::Completed);
                   });
}

// The cache expiration is ignored, so each call goes through the configured outcome.
void SimulatedRemoteConfig::FetchAsync(std::chrono::seconds, TaskCallback onDone) {
  answers_.Deliver(server_->fetchDelay, [server = server_, state = state_, onDone = std::move(onDone)](double now) {
    onDone(Fetch(*server, *state, now));
  });
}

TaskStatus SimulatedRemoteConfig::Fetch(const Server& server, State& state, double now) {
  const std::lock_guard lock(state.mutex);
  // Whole seconds only: with the default clock start, now = 12.7 gives 1704067212, or 2024-01-01
  // 00:00:12. With a 3600 s throttle, that fetch would be blocked until 01:00:12.
  const DateTime time(server.clockStart + std::chrono::seconds(static_cast<long long>(std::floor(now))));
  ConfigInfo& info = state.info;
  switch (server.outcome) {
    case FetchOutcome::Success:
      info = {LastFetchStatus::Success, FetchFailureReason::Unknown, time, info.throttledEndTime};
      // Only set aside here; GetValue does not see these values until ActivateAsync moves them.
      // The other outcomes leave nothing to activate.
      state.fetched = server.values;
      return TaskStatus::Completed;
    case FetchOutcome::Pending:
      // The task itself completes although the fetch status is pending, so a caller has to look at
      // Info as well as at the TaskStatus.
      info.lastFetchStatus = LastFetchStatus::Pending;
      return TaskStatus::Completed;
    case FetchOutcome::Throttled:
      info.lastFetchStatus = LastFetchStatus::Failure;
      info.lastFetchFailureReason = FetchFailureReason::Throttled;
      info.throttledEndTime = time + server.throttle;
      return TaskStatus::Faulted;
    case FetchOutcome::Failed:
      info.lastFetchStatus = LastFetchStatus::Failure;
      info.lastFetchFailureReason = FetchFailureReason::Error;
      return TaskStatus::Faulted;
    case FetchOutcome::Canceled:
      info.lastFetchStatus = LastFetchStatus::Failure;
      info.lastFetchFailureReason = FetchFailureReason::Unknown;
      return TaskStatus::Canceled;
  }
  return TaskStatus::Faulted;
}

void SimulatedRemoteConfig::ActivateAsync(TaskCallback onDone) {
  answers_.Deliver(server_->activateDelay, [state = state_, onDone = std::move(onDone)](double) {
    {
      const std::lock_guard lock(state->mutex);
      // The exchange empties the fetched set, so a second activation without a new fetch keeps the
      // current values and still completes. Activation replaces the earlier remote values instead
      // of merging into them.
      if (state->fetched) state->activated = *std::exchange(state->fetched, std::nullopt);
    }
    onDone(TaskStatus::Completed);
  });
}

ConfigInfo SimulatedRemoteConfig::Info() const {
  const std::lock_guard lock(state_->mutex);
  return state_->info;
}

std::vector<std::string> SimulatedRemoteConfig::Keys() const {
  const std::lock_guard lock(state_->mutex);
  // The set sorts the keys and drops duplicates: defaults a and c with activated b and c give a,
  // b, c.
  std::set<std::string> keys;
  for (const auto& [key, value] : state_->defaults) keys.insert(key);
  for (const auto& [key, value] : state_->activated) keys.insert(key);
  return {keys.begin(), keys.end()};
}

ConfigValue SimulatedRemoteConfig::GetValue(const std::string& key) const {
  const std::lock_guard lock(state_->mutex);
  // Presence decides, not content: an activated empty string still wins over a non-empty default.
  if (const auto remote = state_->activated.find(key); remote != state_->activated.end())
    return {remote->second, ValueSource::Remote};
  if (const auto local = state_->defaults.find(key); local != state_->defaults.end())
    return {local->second, ValueSource::Default};
  return {"", ValueSource::Static};
}

}  // namespace Sdk::AppPlatform
