/*
 * Checks the simulated analytics client through the file it writes, one JSON object per line, and
 * through the log. Init must come first: events and user properties sent earlier are dropped, and
 * the children's privacy choice is fixed from then on. Diagnostics reach the debug log once
 * logging is switched on.
 */
#include "platform/sdk/analytics/simulated_analytics_client.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/system/log.h"
#include "platform/sdk/sdk_environment.h"
#include "tests/support/scratch_dir.h"
#include "tests/platform/sdk/sdk_frames.h"

namespace Sdk::Analytics {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SimulatedAnalyticsClientTest : public ::testing::Test {
 protected:
  SimulatedAnalyticsClientTest() { Environment::Configure(data.Path(), {}); }
  ~SimulatedAnalyticsClientTest() override { Environment::Reset(); }

  // Reads the file afresh on each call. If nothing has been written, the missing file gives an
  // empty list.
  std::vector<std::string> Lines() const { return Testing::ReadLines(data / "analytics" / "events.jsonl"); }

  ScratchDir data;
  Engine::LogCapture log;
  SimulatedAnalyticsClient client;
};

TEST_F(SimulatedAnalyticsClientTest, EventsKeepTheirPropertyTypesAndOrder) {
  client.Init("key");
  // The text "True" must stay a JSON string while the C++ false becomes a JSON boolean, and the
  // properties keep the order given here.
  client.LogEvent("project_saved", {{"ms", 234}, {"state", "True"}, {"flag", false}, {"ratio", 0.5}});
  client.LogEvent("pause", {});
  client.SetUserProperty("plan", "free");
  EXPECT_THAT(Lines(), ElementsAre(R"({"type":"event","name":"project_saved","properties":{"ms":234,"state":"True","flag":false,"ratio":0.5}})",
                                   R"({"type":"event","name":"pause","properties":{}})",
                                   R"({"type":"user_property","name":"plan","value":"free"})"));
}

TEST_F(SimulatedAnalyticsClientTest, WhatComesBeforeInitIsDroppedWithAWarning) {
  client.LogEvent("early", {});
  client.SetUserProperty("plan", "free");
  EXPECT_THAT(Lines(), IsEmpty());
  EXPECT_EQ(log.Messages(Engine::LogLevel::Warning).size(), 2u);
}

TEST_F(SimulatedAnalyticsClientTest, ChildrenPrivacyCountsOnlyBeforeInitAndDiagnosticsOnlyWhenSwitchedOn) {
  client.Init("key");
  client.LogEvent("quiet", {});
  EXPECT_THAT(log.Messages(Engine::LogLevel::Debug), IsEmpty());
  // Comes after Init and is therefore ignored, as the next line shows.
  client.SetChildrenPrivacy(true);
  EXPECT_FALSE(client.ChildrenPrivacy());

  // A second client is needed because the first is already initialised. The earlier client never
  // had logging switched on, so the debug log holds this one's two lines.
  SimulatedAnalyticsClient child;
  child.SetLogging(true);
  child.SetChildrenPrivacy(true);
  child.Init("key");
  child.LogEvent("loud", {});
  EXPECT_TRUE(child.ChildrenPrivacy());
  EXPECT_THAT(log.Messages(Engine::LogLevel::Debug),
              ElementsAre("Analytics: initialised, children's privacy on", "Analytics: event loud"));
}

}  // namespace
}  // namespace Sdk::Analytics
