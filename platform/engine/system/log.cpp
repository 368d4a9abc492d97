/*
 * Passes each log entry to standard error, unless that is switched off, and then to every
 * registered sink. The sink list and the switch live in one process-wide state behind a mutex,
 * while the file and capture sinks guard their own data with a mutex each. A capture mutes
 * standard error and registers its sink when built, and undoes both when destroyed.
 */
#include "platform/engine/system/log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <mutex>

namespace Engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::vector<std::shared_ptr<ILogSink>> sinks;
  bool stderrEnabled = true;
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

std::string_view LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "Debug";
    case LogLevel::Info: return "Info";
    case LogLevel::Warning: return "Warning";
    case LogLevel::Error: return "Error";
  }
  return "Info";
}

void Log::Debug(std::string_view message) { Write(LogLevel::Debug, message); }
void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
  auto& state = State();
  std::vector<std::shared_ptr<ILogSink>> sinks;
  {
    std::lock_guard lock(state.mutex);
    // Printing under the lock keeps entries of different threads from mixing. The precision in
    // "%.*s" is needed because a string_view need not end in a null character.
    if (state.stderrEnabled) {
      std::fprintf(stderr, "%.*s\t%.*s\n", static_cast<int>(LevelName(level).size()), LevelName(level).data(),
                   static_cast<int>(message.size()), message.data());
    }
    // Sinks run from a copy, after the lock is released, so a sink may itself log or add and
    // remove sinks without deadlock. The shared pointers keep a sink alive even if it is removed
    // meanwhile.
    sinks = state.sinks;
  }
  for (const auto& sink : sinks) sink->Write(level, message);
}

void Log::AddSink(std::shared_ptr<ILogSink> sink) {
  std::lock_guard lock(State().mutex);
  State().sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<ILogSink>& sink) {
  std::lock_guard lock(State().mutex);
  // Removes every registration of this sink; one added twice would have received each entry twice.
  std::erase(State().sinks, sink);
}

void Log::SetStandardErrorEnabled(bool enabled) {
  std::lock_guard lock(State().mutex);
  State().stderrEnabled = enabled;
}

bool Log::StandardErrorEnabled() {
  std::lock_guard lock(State().mutex);
  return State().stderrEnabled;
}

struct FileLogSink::Impl {
  std::mutex mutex;
  std::ofstream file;
};

FileLogSink::FileLogSink(const std::string& path) : impl_(std::make_unique<Impl>()) {
  impl_->file.open(path, std::ios::out | std::ios::trunc);
  if (!impl_->file) std::fprintf(stderr, "Error\tCannot open the log file %s\n", path.c_str());
}

FileLogSink::~FileLogSink() = default;

void FileLogSink::Write(LogLevel level, std::string_view message) {
  std::lock_guard lock(impl_->mutex);
  // A trailing line break ends the message; it does not start an empty line of its own.
  if (message.ends_with('\n')) message.remove_suffix(1);
  // "a\nb" at Warning becomes "Warning\ta" and "Warning\tb". On the last piece end is npos, and
  // substr cuts the oversized length to what remains. An empty message still writes one line.
  for (std::size_t begin = 0;;) {
    const std::size_t end = message.find('\n', begin);
    impl_->file << LevelName(level) << '\t' << message.substr(begin, end - begin) << '\n';
    if (end == std::string_view::npos) break;
    begin = end + 1;
  }
  impl_->file.flush();
}

class LogCapture::Sink final : public ILogSink {
 public:
  void Write(LogLevel level, std::string_view message) override {
    std::lock_guard lock(mutex);
    entries.push_back({level, std::string(message)});
  }
  mutable std::mutex mutex;
  std::vector<LogEntry> entries;
};

// The old setting is read before muting, so nested captures restore it correctly when destroyed in
// reverse order.
LogCapture::LogCapture() : sink_(std::make_shared<Sink>()), stderrWasEnabled_(Log::StandardErrorEnabled()) {
  Log::SetStandardErrorEnabled(false);
  Log::AddSink(sink_);
}

LogCapture::~LogCapture() {
  Log::RemoveSink(sink_);
  Log::SetStandardErrorEnabled(stderrWasEnabled_);
}

// Returns a copy, so callers can walk the entries while other threads keep logging.
std::vector<LogEntry> LogCapture::Entries() const {
  std::lock_guard lock(sink_->mutex);
  return sink_->entries;
}

std::vector<std::string> LogCapture::Messages(LogLevel level) const {
  std::vector<std::string> messages;
  for (const auto& entry : Entries())
    if (entry.level == level) messages.push_back(entry.message);
  return messages;
}

// The whole message must match, not just a part of it.
bool LogCapture::Contains(LogLevel level, std::string_view message) const {
  auto entries = Entries();
  return std::any_of(entries.begin(), entries.end(),
                     [&](const LogEntry& entry) { return entry.level == level && entry.message == message; });
}

void LogCapture::Clear() {
  std::lock_guard lock(sink_->mutex);
  sink_->entries.clear();
}

}  // namespace Engine
