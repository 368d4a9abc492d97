#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Sdk::AppPlatform {

// How an asynchronous operation of the suite ended.
enum class TaskStatus { Completed, Canceled, Faulted };
// Runs on a worker thread of the suite, never on the caller's.
using TaskCallback = std::function<void(TaskStatus)>;

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Unknown, Error, Throttled };

using DateTime = std::chrono::sys_seconds;
// "yyyy-MM-dd HH:mm:ss" in UTC.
std::string FormatDateTime(DateTime time);

struct ConfigInfo {
  LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
  FetchFailureReason lastFetchFailureReason = FetchFailureReason::Unknown;
  DateTime fetchTime{};
  DateTime throttledEndTime{};
};

enum class ValueSource { Static, Default, Remote };
// "Static", "Default" or "Remote".
std::string_view ToString(ValueSource source);

struct ConfigValue {
  std::string stringValue;
  ValueSource source = ValueSource::Static;
  bool operator==(const ConfigValue&) const = default;
};

// The suite's remote-configuration module: defaults installed by the application, values fetched
// from the server, which take effect once activated. Safe from any thread.
class IRemoteConfig {
 public:
  virtual ~IRemoteConfig() = default;
  virtual void SetDefaultsAsync(std::map<std::string, std::string> defaults, TaskCallback onDone) = 0;
  // A cache expiration of zero reuses no cached result; the server's throttling still applies.
  virtual void FetchAsync(std::chrono::seconds cacheExpiration, TaskCallback onDone) = 0;
  virtual void ActivateAsync(TaskCallback onDone) = 0;
  virtual ConfigInfo Info() const = 0;
  // Every key with a value, in the module's order.
  virtual std::vector<std::string> Keys() const = 0;
  // The activated remote value, else the default, else an empty static value.
  virtual ConfigValue GetValue(const std::string& key) const = 0;
};

}  // namespace Sdk::AppPlatform
