/*
 * Drives MultiMetricsService with two recording sinks and checks that calls go to both in list
 * order. Each sink keeps its calls with their arguments, while both write tagged lines to one
 * shared journal, which shows how the sinks took turns. The second test never calls the service
 * directly: changes of application focus make it forward Resume and Pause.
 */
#include "src/services/metrics/multi_metrics_service.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/core/application.h"
#include "tests/services/metrics/recording_metrics_service.h"

namespace Orvane::Base::Metrics::Domain {
namespace {

using Public::IMetricsService;
using Testing::MetricCall;
using Testing::RecordingMetricsService;
using ::testing::ElementsAre;

class MultiMetricsServiceTest : public ::testing::Test {
 protected:
  // Initialised from top to bottom: the sinks need the journal, the list needs the sinks and the
  // fan-out needs the list.
  std::shared_ptr<std::vector<std::string>> journal = std::make_shared<std::vector<std::string>>();
  std::shared_ptr<RecordingMetricsService> first = std::make_shared<RecordingMetricsService>("first", journal);
  std::shared_ptr<RecordingMetricsService> second = std::make_shared<RecordingMetricsService>("second", journal);
  std::vector<std::shared_ptr<IMetricsService>> sinks{first, second};
  MultiMetricsService fanOut{sinks};
};

TEST_F(MultiMetricsServiceTest, EveryOperationReachesEverySinkInListOrderWithItsArguments) {
  // Going through the interface lets Select be called with one argument; the sinks then receive
  // "generic" as the type.
  IMetricsService& metrics = fanOut;
  metrics.SetUserProperties("plan", "free");
  metrics.SetCurrentScreen("landing");
  metrics.Select("tile");
  metrics.Resume();
  metrics.Pause();
  metrics.LogEvent("exit_app");
  metrics.LogEvent("stroke_selected", {{"stroke", "2"}, {"ms", 5}});
  const std::vector<MetricCall> expected{
      {"SetUserProperties", {"plan", "free"}, {}},
      {"SetCurrentScreen", {"landing"}, {}},
      {"Select", {"tile", "generic"}, {}},
      {"Resume", {}, {}},
      {"Pause", {}, {}},
      {"LogEvent", {"exit_app"}, {}},
      {"LogEvent", {"stroke_selected"}, Public::MetricProperties{{"stroke", "2"}, {"ms", 5}}},
  };
  EXPECT_EQ(first->calls, expected);
  EXPECT_EQ(second->calls, expected);
  // Seven operations times two sinks. It is an assertion because the loop reads index + 1, which
  // needs an even size.
  ASSERT_EQ(journal->size(), 14u);
  for (std::size_t index = 0; index < journal->size(); index += 2) {
    EXPECT_THAT((*journal)[index], ::testing::StartsWith("first: "));
    EXPECT_THAT((*journal)[index + 1], ::testing::StartsWith("second: "));
  }
}

TEST_F(MultiMetricsServiceTest, EveryFocusChangeIsForwardedAsResumeOrPause) {
  Engine::Application::SetFocus(false);
  Engine::Application::SetFocus(true);
  // A repeated true is not filtered out; it yields a second pair of Resume lines.
  Engine::Application::SetFocus(true);
  EXPECT_THAT(*journal, ElementsAre("first: Pause", "second: Pause", "first: Resume", "second: Resume", "first: Resume",
                                    "second: Resume"));
}

}  // namespace
}  // namespace Orvane::Base::Metrics::Domain
