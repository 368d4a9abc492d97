/*
 * Pins down the exact analytics calls that TabulaMetrics makes, down to names, parameter values
 * and their types. A table pairs a call on the object with the one MetricCall it must produce, and
 * every row runs against a recording sink of its own. Event and Bare build the expected calls for
 * events with and without parameters. The second test reaches the same object through
 * DependencyManager, where the sink has to be registered as the metrics service and the module
 * initialised before TabulaMetrics is resolved.
 */
#include "src/landing/metrics/tabula_metrics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "src/frame/container/dependency_manager.h"
#include "src/landing/metrics/tabula_metrics_module.h"
#include "tests/services/metrics/recording_metrics_service.h"

namespace Tabula::Metrics {
namespace {

using Orvane::Base::Metrics::Public::MetricProperties;
using Orvane::Base::Metrics::Testing::MetricCall;
using Orvane::Base::Metrics::Testing::RecordingMetricsService;
using Slate::Core::BrushType;
using Slate::Core::HistoryType;

MetricCall Event(std::string name, MetricProperties properties) { return {"LogEvent", {std::move(name)}, properties}; }
// Expects std::nullopt, meaning no parameters were passed, rather than an empty set of them.
MetricCall Bare(std::string name) { return {"LogEvent", {std::move(name)}, std::nullopt}; }

// The method text only labels the row in failure output. What is tested is that call, made on a
// fresh TabulaMetrics, leads to expected and nothing else.
struct CatalogueEntry {
  const char* method;
  std::function<void(TabulaMetrics&)> call;
  MetricCall expected;
};

TEST(TabulaMetricsTest, EachMethodSendsItsEventWithItsParametersInOrder) {
  // Counts go out as text and are not clamped, so -3 becomes "-3", and booleans become "True" or
  // "False". A colour lists red, green and blue only: the alpha of 0.25 does not appear.
  // ProjectSaved takes seconds and sends milliseconds: 0.2346 gives 234.6 and so 234, 0.0009999
  // gives 0.9999 and so 0, and 1e12 stops at the largest 32-bit integer, 2147483647.
  const CatalogueEntry catalogue[] = {
      {"NewProject", [](TabulaMetrics& m) { m.NewProject(0); }, Event("new_project", {{"count", "0"}})},
      {"DeleteProject", [](TabulaMetrics& m) { m.DeleteProject(-3); }, Event("delete_project", {{"count", "-3"}})},
      {"DeleteProjectAborted", [](TabulaMetrics& m) { m.DeleteProjectAborted(12); },
       Event("delete_project_aborted", {{"count", "12"}})},
      {"PanelToggled(true)", [](TabulaMetrics& m) { m.PanelToggled(true); }, Event("panel_toggle", {{"state", "True"}})},
      {"PanelToggled(false)", [](TabulaMetrics& m) { m.PanelToggled(false); },
       Event("panel_toggle", {{"state", "False"}})},
      {"BrushSelected", [](TabulaMetrics& m) { m.BrushSelected(BrushType::Eraser); },
       Event("brush_selected", {{"brush", "Eraser"}})},
      {"ColorPickerOpened", [](TabulaMetrics& m) { m.ColorPickerOpened(); }, Bare("color_picker_opened")},
      {"ColorSelected, pure red", [](TabulaMetrics& m) { m.ColorSelected(BrushType::Chalk, {1.0f, 0.0f, 0.0f, 0.25f}); },
       Event("color_selected", {{"brush", "Chalk"}, {"color", "(1, 0, 0)"}})},
      {"ColorSelected, shortest round-trip floats",
       [](TabulaMetrics& m) { m.ColorSelected(BrushType::Pen, {0.1f, 0.5f, 0.333333343f, 1.0f}); },
       Event("color_selected", {{"brush", "Pen"}, {"color", "(0.1, 0.5, 0.33333334)"}})},
      {"StrokeSelected", [](TabulaMetrics& m) { m.StrokeSelected(BrushType::Pen, 2); },
       Event("stroke_selected", {{"brush", "Pen"}, {"stroke", "2"}})},
      {"OnHistorySelected(Undo)", [](TabulaMetrics& m) { m.OnHistorySelected(HistoryType::Undo); },
       Event("history_selected", {{"action", "Undo"}})},
      {"OnHistorySelected(Redo)", [](TabulaMetrics& m) { m.OnHistorySelected(HistoryType::Redo); },
       Event("history_selected", {{"action", "Redo"}})},
      {"ClearSelected", [](TabulaMetrics& m) { m.ClearSelected(); }, Bare("clear_selected")},
      {"ClearConfirmed", [](TabulaMetrics& m) { m.ClearConfirmed(); }, Bare("clear_confirmed")},
      {"SaveSelected", [](TabulaMetrics& m) { m.SaveSelected(); }, Bare("save_selected")},
      {"ShareSelected", [](TabulaMetrics& m) { m.ShareSelected(); }, Bare("share_selected")},
      {"ExitApp", [](TabulaMetrics& m) { m.ExitApp(); }, Bare("exit_app")},
      // An integer, not text; truncated toward zero.
      {"ProjectSaved", [](TabulaMetrics& m) { m.ProjectSaved(0.2346); },
       Event("project_saved", {{"ms_to_create_and_save", 234}})},
      {"ProjectSaved, just under a millisecond", [](TabulaMetrics& m) { m.ProjectSaved(0.0009999); },
       Event("project_saved", {{"ms_to_create_and_save", 0}})},
      {"ProjectSaved, beyond the integer range", [](TabulaMetrics& m) { m.ProjectSaved(1e12); },
       Event("project_saved", {{"ms_to_create_and_save", 2147483647}})},
      {"Rate", [](TabulaMetrics& m) { m.Rate(); }, MetricCall{"Select", {"rate", "ratePopup"}, std::nullopt}},
  };
  for (const auto& entry : catalogue) {
    SCOPED_TRACE(entry.method);
    // A new sink for each row keeps earlier calls out of the comparison below.
    auto sink = std::make_shared<RecordingMetricsService>();
    TabulaMetrics metrics(sink);
    entry.call(metrics);
    // ElementsAre with one element also fails when a method sends its event twice or adds another.
    EXPECT_THAT(sink->calls, ::testing::ElementsAre(entry.expected));
  }
}

TEST(TabulaMetricsTest, TheModuleRegistersTheCatalogueOverTheMetricsService) {
  using Orvane::Utils::DependencyManager;
  // The container is shared by the whole process, so registrations left by other tests are dropped
  // first.
  DependencyManager::Clear();
  auto sink = std::make_shared<RecordingMetricsService>();
  DependencyManager::Register<Orvane::Base::Metrics::Public::IMetricsService>(sink);
  // Comes after the sink's registration, so the metrics service is there whenever the module's
  // registration needs it.
  TabulaMetricsModule::Init();
  DependencyManager::Resolve<TabulaMetrics>()->ExitApp();
  // The event can reach this sink only if the resolved object was built over the registered
  // service.
  EXPECT_THAT(sink->calls, ::testing::ElementsAre(Bare("exit_app")));
  // Leaves no registration behind for later tests, and lets go of the container's reference to the
  // sink.
  DependencyManager::Clear();
}

}  // namespace
}  // namespace Tabula::Metrics
