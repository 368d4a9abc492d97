/*
 * Checks how metrics calls turn into calls and events on an analytics client, with a recording
 * client and device placed in the shared slots. The service receives only a key and a children
 * flag and reaches both recorders through those slots, so they must be in place before it is
 * constructed. Setup steps and user properties are read from the client's calls, logged events
 * from its events.
 */
#include "src/services/metrics/amplitude_metrics_service.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/sdk/analytics/recording_analytics_client.h"
#include "platform/sdk/device/recording_device.h"

namespace Orvane::Base::Metrics::Infrastructure {
namespace {

using Sdk::Analytics::RecordingAnalyticsClient;
using ::testing::ElementsAre;

class AmplitudeMetricsServiceTest : public ::testing::Test {
 protected:
  std::shared_ptr<RecordingAnalyticsClient> client = std::make_shared<RecordingAnalyticsClient>();
  std::shared_ptr<Sdk::Device::RecordingDevice> device = std::make_shared<Sdk::Device::RecordingDevice>();
  // The scoped instances are declared after client and device because their initialisers use them,
  // and members are built in declaration order.
  Sdk::ScopedInstance<Sdk::Analytics::IAnalyticsClient> clientInPlace{Sdk::Analytics::SharedClient(), client};
  Sdk::ScopedInstance<Sdk::Device::IDevice> deviceInPlace{Sdk::Device::SharedDevice(), device};
};

// The children's privacy setting has to reach the client before Init, and that step is absent when
// the flag is false. The user id comes from the device and follows Init.
TEST_F(AmplitudeMetricsServiceTest, ConstructionSetsTheClientUpInOrder) {
  AmplitudeMetricsService plain("key-1", false);
  EXPECT_THAT(client->calls, ElementsAre("SetLogging(True)", "Init(key-1)", "SetUserId(device-1)"));
  // Both services talk to the same client, so the first one's calls are cleared before the second
  // is built.
  client->calls.clear();
  AmplitudeMetricsService forChildren("key-2", true);
  EXPECT_THAT(client->calls,
              ElementsAre("SetLogging(True)", "SetChildrenPrivacy(True)", "Init(key-2)", "SetUserId(device-1)"));
}

TEST_F(AmplitudeMetricsServiceTest, EachOperationBecomesItsEventWithTypedProperties) {
  using Event = RecordingAnalyticsClient::Event;
  struct Case {
    const char* operation;
    std::function<void(Public::IMetricsService&)> call;
    Event expected;
  };
  // Property types are part of the expectation: 234 goes in as a number and true as a boolean, not
  // as text. Select without a type falls back to "generic".
  const Case cases[] = {
      {"SetCurrentScreen", [](Public::IMetricsService& m) { m.SetCurrentScreen("landing"); },
       {"current_screen", {{"screen", "landing"}}}},
      {"Select", [](Public::IMetricsService& m) { m.Select("rate", "ratePopup"); },
       {"select", {{"itemId", "rate"}, {"contentType", "ratePopup"}}}},
      {"Select without type", [](Public::IMetricsService& m) { m.Select("tile"); },
       {"select", {{"itemId", "tile"}, {"contentType", "generic"}}}},
      {"Resume", [](Public::IMetricsService& m) { m.Resume(); }, {"resume", {}}},
      {"Pause", [](Public::IMetricsService& m) { m.Pause(); }, {"pause", {}}},
      {"LogEvent", [](Public::IMetricsService& m) { m.LogEvent("exit_app"); }, {"exit_app", {}}},
      {"LogEvent with properties",
       [](Public::IMetricsService& m) { m.LogEvent("project_saved", {{"ms", 234}, {"on", true}, {"text", "x"}}); },
       {"project_saved", {{"ms", 234}, {"on", true}, {"text", "x"}}}},
  };
  AmplitudeMetricsService service("key", false);
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.operation);
    // Clearing first lets ElementsAre demand exactly one event per call, although all cases share
    // one service.
    client->events.clear();
    entry.call(service);
    EXPECT_THAT(client->events, ElementsAre(entry.expected));
  }
  service.SetUserProperties("plan", "free");
  EXPECT_EQ(client->calls.back(), "SetUserProperty(plan, free)");
}

}  // namespace
}  // namespace Orvane::Base::Metrics::Infrastructure
