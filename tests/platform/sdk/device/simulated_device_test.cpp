/*
 * Checks what a simulated device does with a link and which package identifier it reports. OpenURL
 * writes a log line and passes the link to the shared opener, so the tests put a recording opener
 * in the shared slot and compare both results. The identifier comes from the settings, from the
 * constructor's second argument or, for the shared device, from the configured environment.
 */
#include "platform/sdk/device/simulated_device.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/system/log.h"
#include "platform/sdk/device/link_opener.h"
#include "platform/sdk/sdk_environment.h"

namespace Sdk::Device {
namespace {

// Keeps the links in call order, so a test can compare their exact text and number without opening
// anything.
class RecordingLinkOpener final : public ILinkOpener {
 public:
  void Open(const std::string& url) override { opened.push_back(url); }
  std::vector<std::string> opened;
};

TEST(SimulatedDeviceTest, ALinkIsLoggedAndHandedToTheLinkOpenerInPlace) {
  Engine::LogCapture log;
  const auto opener = std::make_shared<RecordingLinkOpener>();
  SimulatedDevice device(Settings("device.json", nullptr));
  {
    // The block ends the replacement before the second OpenURL: the recorder then stays at one
    // link while the log still gains a line.
    ScopedInstance<ILinkOpener> inPlace(SharedLinkOpener(), opener);
    device.OpenURL("mailto:help@example.com?subject=a%20b");
  }
  EXPECT_THAT(opener->opened, ::testing::ElementsAre("mailto:help@example.com?subject=a%20b"));
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Device: OpenURL mailto:help@example.com?subject=a%20b"));

  device.OpenURL("https://example.com");
  EXPECT_THAT(opener->opened, ::testing::SizeIs(1)) << "without an opener in place nothing opens";
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Device: OpenURL https://example.com"));
}

TEST(SimulatedDeviceTest, ThePackageIdentifierIsTheSettingsOrElseTheOneGiven) {
  const struct {
    nlohmann::json settings;
    const char* given;
    const char* answered;
  } cases[] = {
      {nullptr, "com.example.app", "com.example.app"},
      {{{"packageIdentifier", "org.example.other"}}, "com.example.app", "org.example.other"},
      {nullptr, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.settings.dump());
    EXPECT_EQ(SimulatedDevice(Settings("device.json", c.settings), c.given).PackageIdentifier(), c.answered);
  }
}

TEST(SimulatedDeviceTest, TheSharedDeviceIsGivenTheApplicationsIdentity) {
  // Must run before Get below, because the device created there takes its identifier from the
  // environment.
  Environment::Configure({}, {}, {.packageIdentifier = "com.example.app", .activityClass = ""});
  {
    const ScopedInstance<IDevice> fresh(SharedDevice(), nullptr);  // the next Get makes a new one
    EXPECT_EQ(SharedDevice().Get()->PackageIdentifier(), "com.example.app");
  }
  Environment::Reset();
}

}  // namespace
}  // namespace Sdk::Device
