/*
 * Checks how the static popup functions become Java calls, with a recording bridge in the shared
 * slot. An operation creates the plugin object, fetches the current activity and posts a runnable;
 * the plugin's method is called only when RunUiThread runs that runnable. The other two tests
 * cover a missing plugin class and the off-device bridge, where the caller gets a logged warning
 * and no exception.
 */
#include "src/services/native_popups/android_native_popups.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/engine/system/log.h"
#include "platform/sdk/android_bridge/off_device_java_bridge.h"
#include "platform/sdk/android_bridge/recording_java_bridge.h"
#include "tests/support/frame_stepper.h"

namespace Orvane::Base::NativePopups {
namespace {

using Engine::LogLevel;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* Plugin = "com.orvane.nativepopups.PopupManager";

class AndroidNativePopupsTest : public ::testing::Test {
 protected:
  Engine::LogCapture log;
  // Not installed by the fixture: each test fills the shared slot itself, since the last one needs
  // a different bridge.
  std::shared_ptr<Sdk::AndroidBridge::RecordingJavaBridge> bridge = std::make_shared<Sdk::AndroidBridge::RecordingJavaBridge>();
};

TEST_F(AndroidNativePopupsTest, EachOperationCallsItsNativeMethodOnTheInterfaceThread) {
  Sdk::ScopedInstance<Sdk::AndroidBridge::IJavaBridge> inPlace(Sdk::AndroidBridge::SharedBridge(), bridge);
  struct Case {
    std::function<void()> call;
    std::string nativeCall;
  };
  // Three of the four Java names differ from the C++ ones: ShowDialog calls ShowDialogPopup,
  // ShowMessage calls ShowMessagePopup and RedirectToAppStoreRatingPage calls OpenAppRatingPage.
  const Case cases[] = {
      {[] { AndroidNativePopups::ShowTripleDialog("T", "M", "Rate", "Later", "No"); },
       std::string(Plugin) + ".ShowTripleDialog(T, M, Rate, Later, No)"},
      {[] { AndroidNativePopups::ShowDialog("T", "M", "Yes", "No"); }, std::string(Plugin) + ".ShowDialogPopup(T, M, Yes, No)"},
      {[] { AndroidNativePopups::ShowMessage("T", "M", "OK"); }, std::string(Plugin) + ".ShowMessagePopup(T, M, OK)"},
      {[] { AndroidNativePopups::RedirectToAppStoreRatingPage("market://details?id=a.b"); },
       std::string(Plugin) + ".OpenAppRatingPage(market://details?id=a.b)"},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.nativeCall);
    // The bridge is shared by all cases, and the exact match below would fail on steps left by the
    // previous one.
    bridge->steps.clear();
    entry.call();
    // The plugin's method must not be among the steps yet; the calling thread only posts the work.
    EXPECT_THAT(bridge->steps, ElementsAre(std::string("new ") + Plugin + "()", "org.tabula.engine.PlayerActivity.currentActivity",
                                           "org.tabula.engine.PlayerActivity.runOnUiThread(runnable)"));
    bridge->RunUiThread();
    EXPECT_EQ(bridge->steps.back(), entry.nativeCall);
  }
  EXPECT_THAT(log.Entries(), IsEmpty());
}

TEST_F(AndroidNativePopupsTest, AMissingClassIsOneWarningAndNoErrorForTheCaller) {
  // Makes creating the plugin object fail, which is the first thing an operation does.
  bridge->missingClasses = {Plugin};
  Sdk::ScopedInstance<Sdk::AndroidBridge::IJavaBridge> inPlace(Sdk::AndroidBridge::SharedBridge(), bridge);
  EXPECT_NO_THROW(AndroidNativePopups::RedirectToAppStoreRatingPage("market://details?id=a.b"));
  EXPECT_THAT(log.Entries(),
              ElementsAre(Engine::LogEntry{LogLevel::Warning, std::string("java.lang.ClassNotFoundException: ") + Plugin}));
  // The failed creation is the only step, so no activity was fetched and no runnable was posted
  // after it.
  EXPECT_THAT(bridge->steps, ElementsAre(std::string("new ") + Plugin + "()"));
}

TEST_F(AndroidNativePopupsTest, OffTheDeviceADialogIsOnlyAWarning) {
  // The off-device bridge, told the application's activity as the application's identity tells it.
  Sdk::ScopedInstance<Sdk::AndroidBridge::IJavaBridge> offDevice(
      Sdk::AndroidBridge::SharedBridge(),
      std::make_shared<Sdk::AndroidBridge::OffDeviceJavaBridge>(AndroidNativePopups::ActivityClass));
  Orvane::Testing::FrameStepper frames;
  EXPECT_NO_THROW(AndroidNativePopups::ShowMessage("T", "M", "OK"));
  // One frame runs before the count, so a warning from work put off to that frame is counted too.
  frames.Frames(1);
  const auto warnings = log.Messages(LogLevel::Warning);
  // Stops the test on a wrong count, since the next line reads the first element.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_THAT(warnings[0], ::testing::HasSubstr(Plugin));
}

}  // namespace
}  // namespace Orvane::Base::NativePopups
