/*
 * Translates application actions into calls on the metrics service. Each method formats its
 * arguments and passes them on at once, keeping no state between calls; Rate goes through Select
 * and the rest through LogEvent. The helpers in the unnamed namespace turn tools, history actions,
 * colours and durations into parameter values. The service pointer must be set, since every method
 * calls through it directly.
 */
#include "src/landing/metrics/tabula_metrics.h"

#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "platform/engine/system/to_text.h"
#include "src/board/tools/tool_table.h"

namespace Tabula::Metrics {
namespace {

using Slate::Core::BrushType;
using Slate::Core::HistoryType;

// A tool's name from the tool table, a history action's member name; a value outside its enumeration is
// written as its number.
std::string NameOf(BrushType brush) {
  // FindTool gives null for a brush without a row, and the number then stands in for the name.
  if (const Slate::Tools::ToolRow* row = Slate::Tools::FindTool(brush)) return std::string(row->name);
  return Engine::ToText(static_cast<int>(brush));
}

std::string NameOf(HistoryType action) {
  switch (action) {
    case HistoryType::Undo:
      return "Undo";
    case HistoryType::Redo:
      return "Redo";
  }
  // Reached only by a value that matches neither case, since both cases return.
  return Engine::ToText(static_cast<int>(action));
}

// Writes r, g and b only; nothing else in the colour reaches the event.
std::string TextOf(Engine::Color color) {
  return "(" + Engine::ToText(color.r) + ", " + Engine::ToText(color.g) + ", " + Engine::ToText(color.b) + ")";
}

// Truncated toward zero; a time beyond the integer range (or not a number) saturates, rather than
// leaving the conversion undefined.
int Milliseconds(double seconds) {
  // For example, 1.2345 seconds becomes 1234.5 and then 1234, and -1.2345 becomes -1234.
  const double milliseconds = std::trunc(seconds * 1000.0);
  // NaN has to be caught here: it compares false with both limits and would otherwise reach the
  // cast.
  if (std::isnan(milliseconds)) return 0;
  if (milliseconds <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  // With a 32-bit int, 3000000 seconds is 3000000000 milliseconds and comes out as 2147483647;
  // positive infinity ends here too.
  if (milliseconds >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return static_cast<int>(milliseconds);
}

}  // namespace

TabulaMetrics::TabulaMetrics(std::shared_ptr<Orvane::Base::Metrics::Public::IMetricsService> metricsService)
    : metricsService(std::move(metricsService)) {}

void TabulaMetrics::NewProject(int currentCount) {
  metricsService->LogEvent("new_project", {{"count", Engine::ToText(currentCount)}});
}

void TabulaMetrics::DeleteProject(int currentCount) {
  metricsService->LogEvent("delete_project", {{"count", Engine::ToText(currentCount)}});
}

// Carries the same count parameter as a completed deletion, so only the event name tells the two
// apart.
void TabulaMetrics::DeleteProjectAborted(int currentCount) {
  metricsService->LogEvent("delete_project_aborted", {{"count", Engine::ToText(currentCount)}});
}

void TabulaMetrics::PanelToggled(bool newState) {
  metricsService->LogEvent("panel_toggle", {{"state", Engine::ToText(newState)}});
}

void TabulaMetrics::BrushSelected(BrushType newBrush) {
  metricsService->LogEvent("brush_selected", {{"brush", NameOf(newBrush)}});
}

void TabulaMetrics::ColorPickerOpened() { metricsService->LogEvent("color_picker_opened"); }

void TabulaMetrics::ColorSelected(BrushType currentBrush, Engine::Color color) {
  metricsService->LogEvent("color_selected", {{"brush", NameOf(currentBrush)}, {"color", TextOf(color)}});
}

void TabulaMetrics::StrokeSelected(BrushType currentBrush, int newStroke) {
  metricsService->LogEvent("stroke_selected",
                           {{"brush", NameOf(currentBrush)}, {"stroke", Engine::ToText(newStroke)}});
}

void TabulaMetrics::OnHistorySelected(HistoryType actionPerformed) {
  metricsService->LogEvent("history_selected", {{"action", NameOf(actionPerformed)}});
}

void TabulaMetrics::ClearSelected() { metricsService->LogEvent("clear_selected"); }

void TabulaMetrics::ClearConfirmed() { metricsService->LogEvent("clear_confirmed"); }

void TabulaMetrics::SaveSelected() { metricsService->LogEvent("save_selected"); }

void TabulaMetrics::ShareSelected() { metricsService->LogEvent("share_selected"); }

void TabulaMetrics::ExitApp() { metricsService->LogEvent("exit_app"); }

void TabulaMetrics::ProjectSaved(double timeToCreateAndSave) {
  // The argument is in seconds; Milliseconds does the scaling, so callers must not convert first.
  metricsService->LogEvent("project_saved", {{"ms_to_create_and_save", Milliseconds(timeToCreateAndSave)}});
}

void TabulaMetrics::Rate() { metricsService->Select("rate", "ratePopup"); }

}  // namespace Tabula::Metrics
