/*
 * Lets a test drive the suite by hand. FakeAppPlatform owns one fake per module and returns
 * references to them, while its public members give the test the same objects to inspect and
 * steer. Analytics calls are only recorded. A remote-config request is recorded and its callback
 * queued by operation until Complete runs it; what the getters answer is set separately through
 * SetInfo and SetValues. Callbacks and handlers are taken or copied under the mutex and run after
 * its release, so they may call back into the same fake.
 */
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/system/to_text.h"
#include "platform/sdk/app_platform/app_platform.h"

// Test double of the suite. Calls are recorded as readable lines; asynchronous operations wait
// until the test completes them, on the thread the test chooses. Safe from any thread.
namespace Sdk::AppPlatform {

class FakePlatformAnalytics final : public IPlatformAnalytics {
 public:
  void SetAnalyticsCollectionEnabled(bool enabled) override {
    Record("SetAnalyticsCollectionEnabled(" + Engine::ToText(enabled) + ")");
  }
  void SetUserProperty(const std::string& name, const std::string& value) override {
    Record("SetUserProperty(" + name + ", " + value + ")");
  }
  void LogEvent(const std::string& name) override { Record("LogEvent(" + name + ")"); }
  // An empty list still prints its brackets, "LogEvent(x, [])", which tells this overload apart
  // from the plain "LogEvent(x)". Two parameters give "LogEvent(x, [a=1, b=2])".
  void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) override {
    std::string line = "LogEvent(" + name + ", [";
    for (std::size_t index = 0; index < parameters.size(); ++index)
      line += (index ? ", " : "") + parameters[index].name + "=" + parameters[index].value;
    Record(line + "])");
  }

  std::vector<std::string> Calls() const {
    const std::lock_guard lock(mutex_);
    return calls_;
  }

 private:
  void Record(std::string line) {
    const std::lock_guard lock(mutex_);
    calls_.push_back(std::move(line));
  }

  mutable std::mutex mutex_;
  std::vector<std::string> calls_;
};

class FakeRemoteConfig final : public IRemoteConfig {
 public:
  enum class Operation { SetDefaults, Fetch, Activate };

  void SetDefaultsAsync(std::map<std::string, std::string> defaults, TaskCallback onDone) override {
    std::string line = "SetDefaults({";
    // The map iterates in key order, so the recorded line does not depend on how the defaults were
    // inserted: b=2 and a=1 give "SetDefaults({a=1, b=2})".
    for (const auto& [key, value] : defaults) line += (line.back() == '{' ? "" : ", ") + key + "=" + value;
    Request(Operation::SetDefaults, line + "})", std::move(onDone));
  }
  void FetchAsync(std::chrono::seconds cacheExpiration, TaskCallback onDone) override {
    Request(Operation::Fetch, "Fetch(" + Engine::ToText(cacheExpiration.count()) + "s)", std::move(onDone));
  }
  void ActivateAsync(TaskCallback onDone) override { Request(Operation::Activate, "Activate()", std::move(onDone)); }

  ConfigInfo Info() const override {
    const std::lock_guard lock(mutex_);
    return info_;
  }
  std::vector<std::string> Keys() const override {
    const std::lock_guard lock(mutex_);
    std::vector<std::string> keys;
    for (const auto& [key, value] : values_) keys.push_back(key);
    return keys;
  }
  // A linear search in the order given to SetValues, so the first of two equal names wins. An
  // unknown key gives a default ConfigValue: empty text with source Static.
  ConfigValue GetValue(const std::string& key) const override {
    const std::lock_guard lock(mutex_);
    for (const auto& [name, value] : values_)
      if (name == key) return value;
    return {};
  }

  void SetInfo(ConfigInfo info) {
    const std::lock_guard lock(mutex_);
    info_ = info;
  }
  // In the order Keys answers them.
  void SetValues(std::vector<std::pair<std::string, ConfigValue>> values) {
    const std::lock_guard lock(mutex_);
    values_ = std::move(values);
  }

  // Ends the oldest waiting request of that kind; false if none waits.
  bool Complete(Operation operation, TaskStatus status) {
    TaskCallback onDone;
    {
      const std::lock_guard lock(mutex_);
      // Indexing creates an empty queue for an operation not requested yet, which then counts as
      // none waiting.
      auto& waiting = waiting_[operation];
      if (waiting.empty()) return false;
      onDone = std::move(waiting.front());
      waiting.erase(waiting.begin());
    }
    // Runs unlocked because the mutex is not recursive: a callback that starts the next request,
    // such as Activate after Fetch, would otherwise lock it twice. The entry is already removed,
    // so a nested Complete takes the next one.
    onDone(status);
    return true;
  }

  std::vector<std::string> Requests() const {
    const std::lock_guard lock(mutex_);
    return requests_;
  }

 private:
  // Records the line and queues the callback under one lock, so the order in Requests matches the
  // order in which Complete ends requests of the same kind.
  void Request(Operation operation, std::string line, TaskCallback onDone) {
    const std::lock_guard lock(mutex_);
    requests_.push_back(std::move(line));
    waiting_[operation].push_back(std::move(onDone));
  }

  mutable std::mutex mutex_;
  ConfigInfo info_;
  std::vector<std::pair<std::string, ConfigValue>> values_;
  std::vector<std::string> requests_;
  std::map<Operation, std::vector<TaskCallback>> waiting_;
};

class FakeMessaging final : public IMessaging {
 public:
  void AddTokenReceivedHandler(std::function<void(const std::string& token)> handler) override {
    const std::lock_guard lock(mutex_);
    tokenHandlers_.push_back(std::move(handler));
  }
  void AddMessageReceivedHandler(std::function<void(const Message& message)> handler) override {
    const std::lock_guard lock(mutex_);
    messageHandlers_.push_back(std::move(handler));
  }

  // Handlers run on the calling thread, in the order they were added. One added during the raise
  // is not in the copy and first hears the next raise.
  void RaiseToken(const std::string& token) {
    for (const auto& handler : Snapshot(tokenHandlers_)) handler(token);
  }
  void RaiseMessage(const Message& message) {
    for (const auto& handler : Snapshot(messageHandlers_)) handler(message);
  }
  std::size_t HandlerCount() const {
    const std::lock_guard lock(mutex_);
    return tokenHandlers_.size() + messageHandlers_.size();
  }

 private:
  template <typename List>
  List Snapshot(const List& list) const {
    // The list comes in by reference and is first read here, under the lock; the returned copy is
    // then iterated without it.
    const std::lock_guard lock(mutex_);
    return list;
  }

  mutable std::mutex mutex_;
  std::vector<std::function<void(const std::string&)>> tokenHandlers_;
  std::vector<std::function<void(const Message&)>> messageHandlers_;
};

class FakeAppPlatform final : public IAppPlatform {
 public:
  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone) override {
    const std::lock_guard lock(mutex_);
    checks_.push_back(std::move(onDone));
  }
  IPlatformAnalytics& Analytics() override { return analytics; }
  IRemoteConfig& RemoteConfig() override { return remoteConfig; }
  IMessaging& Messaging() override { return messaging; }

  // Ends every dependency check asked for so far, on the calling thread.
  void CompleteDependencyCheck(DependencyStatus status) {
    std::vector<std::function<void(DependencyStatus)>> checks;
    {
      const std::lock_guard lock(mutex_);
      // Swapping empties the queue before any callback runs, so a check requested from inside a
      // callback waits for the next CompleteDependencyCheck.
      checks.swap(checks_);
    }
    for (const auto& onDone : checks) onDone(status);
  }

  FakePlatformAnalytics analytics;
  FakeRemoteConfig remoteConfig;
  FakeMessaging messaging;

 private:
  std::mutex mutex_;
  std::vector<std::function<void(DependencyStatus)>> checks_;
};

}  // namespace Sdk::AppPlatform
