#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The engine log: one line of text an entry, fanned out to sinks (standard error by default,
// a file for headless runs, an in-memory capture for tests). Safe to call from any thread.
namespace Engine {

enum class LogLevel { Debug, Info, Warning, Error };

std::string_view LevelName(LogLevel level);

class ILogSink {
 public:
  virtual ~ILogSink() = default;
  virtual void Write(LogLevel level, std::string_view message) = 0;
};

class Log {
 public:
  static void Debug(std::string_view message);
  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Write(LogLevel level, std::string_view message);

  static void AddSink(std::shared_ptr<ILogSink> sink);
  static void RemoveSink(const std::shared_ptr<ILogSink>& sink);
  static void SetStandardErrorEnabled(bool enabled);
  static bool StandardErrorEnabled();
};

// Writes "Level<TAB>message" lines to a file, flushing each line so a killed run keeps its log. A
// message of several lines becomes one such line for each, so that every line of the file reads alike.
class FileLogSink final : public ILogSink {
 public:
  explicit FileLogSink(const std::string& path);
  ~FileLogSink() override;
  void Write(LogLevel level, std::string_view message) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

struct LogEntry {
  LogLevel level;
  std::string message;
  bool operator==(const LogEntry&) const = default;
};

// Records every entry while it lives; standard error is muted meanwhile so test output stays readable.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogEntry> Entries() const;
  std::vector<std::string> Messages(LogLevel level) const;
  bool Contains(LogLevel level, std::string_view message) const;
  void Clear();

 private:
  class Sink;
  std::shared_ptr<Sink> sink_;
  bool stderrWasEnabled_;
};

}  // namespace Engine
