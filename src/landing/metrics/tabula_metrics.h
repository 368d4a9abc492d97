#pragma once

#include <memory>

#include "platform/engine/system/color.h"
#include "src/board/core/brush_type.h"
#include "src/board/core/history_type.h"
#include "src/services/metrics/i_metrics_service.h"

namespace Tabula::Metrics {

// The application's own analytics events: one method per user action, each with its fixed event
// name, parameter keys and value formats. Values are text, except the integer save time.
class TabulaMetrics {
 public:
  explicit TabulaMetrics(std::shared_ptr<Orvane::Base::Metrics::Public::IMetricsService> metricsService);

  void NewProject(int currentCount);
  void DeleteProject(int currentCount);
  void DeleteProjectAborted(int currentCount);
  void PanelToggled(bool newState);
  void BrushSelected(Slate::Core::BrushType newBrush);
  void ColorPickerOpened();
  void ColorSelected(Slate::Core::BrushType currentBrush, Engine::Color color);
  void StrokeSelected(Slate::Core::BrushType currentBrush, int newStroke);
  void OnHistorySelected(Slate::Core::HistoryType actionPerformed);
  void ClearSelected();
  void ClearConfirmed();
  void SaveSelected();
  void ShareSelected();
  void ExitApp();
  // The measured seconds go out as whole milliseconds, truncated.
  void ProjectSaved(double timeToCreateAndSave);
  void Rate();

 private:
  std::shared_ptr<Orvane::Base::Metrics::Public::IMetricsService> metricsService;
};

}  // namespace Tabula::Metrics
