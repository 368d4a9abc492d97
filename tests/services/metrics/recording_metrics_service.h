/*
 * Supplies a metrics sink that stores calls so tests can compare them. Each interface method packs
 * its arguments into a MetricCall and hands it to Record, which writes a tagged line to the
 * journal, if there is one, and then appends the call to the sink's own list. The journal holds
 * only sink name and operation, so arguments are read from the list and order across sinks from
 * the journal.
 */
#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "platform/engine/system/to_text.h"
#include "src/services/metrics/i_metrics_service.h"

namespace Orvane::Base::Metrics::Testing {

// One call as a sink received it. `properties` is empty for the one-argument LogEvent and set
// (possibly to an empty list) for the two-argument one.
struct MetricCall {
  std::string operation;
  std::vector<std::string> arguments;
  std::optional<Public::MetricProperties> properties;

  // Compares all three members. An absent property list differs from an empty one, so the two
  // LogEvent overloads never compare equal.
  bool operator==(const MetricCall&) const = default;

  // GoogleTest finds this by argument-dependent lookup and uses it in failure messages, for
  // example LogEvent(stroke_selected, {stroke: "2", ms: 5 (not text)}).
  friend void PrintTo(const MetricCall& call, std::ostream* out) {
    *out << call.operation << "(";
    for (std::size_t index = 0; index < call.arguments.size(); ++index) *out << (index ? ", " : "") << call.arguments[index];
    if (call.properties) {
      *out << ", {";
      for (std::size_t index = 0; index < call.properties->size(); ++index) {
        const auto& [key, value] = (*call.properties)[index];
        *out << (index ? ", " : "") << key << ": ";
        std::visit([out](const auto& typed) {
          // Text is quoted and other values are marked, so the string "5" and the number 5 look
          // different in a failed comparison.
          if constexpr (std::is_same_v<std::decay_t<decltype(typed)>, std::string>) {
            *out << '"' << typed << '"';
          } else {
            *out << Engine::ToText(typed) << " (not text)";
          }
        }, value);
      }
      *out << "}";
    }
    *out << ")";
  }
};

// A sink that keeps every call, optionally into a journal shared with other sinks, tagged by name.
class RecordingMetricsService final : public Public::IMetricsService {
 public:
  // Leaves the journal pointer null, which Record checks for; such a sink fills only `calls`.
  RecordingMetricsService() = default;
  RecordingMetricsService(std::string name, std::shared_ptr<std::vector<std::string>> journal)
      : name_(std::move(name)), journal_(std::move(journal)) {}

  void SetUserProperties(const std::string& property, const std::string& value) override {
    Record({"SetUserProperties", {property, value}, {}});
  }
  void SetCurrentScreen(const std::string& screenName) override { Record({"SetCurrentScreen", {screenName}, {}}); }
  void Select(const std::string& item, const std::string& type) override { Record({"Select", {item, type}, {}}); }
  void Resume() override { Record({"Resume", {}, {}}); }
  void Pause() override { Record({"Pause", {}, {}}); }
  void LogEvent(const std::string& eventName) override { Record({"LogEvent", {eventName}, {}}); }
  void LogEvent(const std::string& eventName, const Public::MetricProperties& properties) override {
    Record({"LogEvent", {eventName}, properties});
  }

  std::vector<MetricCall> calls;

 private:
  // The journal line is built first because the call is moved into the list afterwards.
  void Record(MetricCall call) {
    if (journal_) journal_->push_back(name_ + ": " + call.operation);
    calls.push_back(std::move(call));
  }

  std::string name_;
  std::shared_ptr<std::vector<std::string>> journal_;
};

}  // namespace Orvane::Base::Metrics::Testing
