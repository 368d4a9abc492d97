/*
 * Checks the Java bridge used where there is no Android device: it opens store pages through the
 * shared device, runs the activity's runnables on the frame loop, and throws Java-style errors for
 * anything else. A recording device takes the place of the shared one, so opened links are
 * compared as text and no browser is involved.
 */
#include "platform/sdk/android_bridge/off_device_java_bridge.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/sdk/device/recording_device.h"
#include "tests/support/frame_stepper.h"

namespace Sdk::AndroidBridge {
namespace {

constexpr const char* Plugin = "com.orvane.nativepopups.PopupManager";
constexpr const char* Activity = "com.example.app.MainActivity";

class OffDeviceJavaBridgeTest : public ::testing::Test {
 protected:
  std::shared_ptr<Device::RecordingDevice> device = std::make_shared<Device::RecordingDevice>();
  // Puts the recording device in place of the shared one for the life of the fixture; device has
  // to be declared first, as it is handed over here.
  ScopedInstance<Device::IDevice> inPlace{Device::SharedDevice(), device};
  OffDeviceJavaBridge bridge{Activity};
  Orvane::Testing::FrameStepper frames;
};

TEST_F(OffDeviceJavaBridgeTest, TheStorePageOpensAsItsWebPageThroughTheDevice) {
  const struct {
    const char* link;
    const char* opened;
  } cases[] = {
      {"market://details?id=com.example.app", "https://play.google.com/store/apps/details?id=com.example.app"},
      {"https://example.com/app", "https://example.com/app"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    // The cases share one device, so the links of the previous case are cleared first.
    device->openedUrls.clear();
    // A market link becomes the store's web address with the same id, while a web link is passed
    // on unchanged.
    bridge.NewObject(Plugin)->CallStatic("OpenAppRatingPage", {c.link});
    EXPECT_THAT(device->openedUrls, ::testing::ElementsAre(c.opened));
  }
}

TEST_F(OffDeviceJavaBridgeTest, TheActivityRunsItsRunnableAfterTheFrame) {
  int runs = 0;
  bridge.GetStaticObjectField(Activity, "currentActivity")->CallWithRunnable("runOnUiThread", [&runs] { ++runs; });
  // The runnable must be queued and not run inside the call, so the count is still 0 until a frame
  // has passed.
  EXPECT_EQ(runs, 0);
  frames.Frames(1);
  EXPECT_EQ(runs, 1);
}

TEST_F(OffDeviceJavaBridgeTest, WhatHasNoStandInFailsAsOnADevice) {
  const struct {
    const char* what;
    std::function<void()> call;
    const char* error;
  } cases[] = {
      {"another class", [this] { bridge.NewObject("com.example.Other"); },
       "java.lang.ClassNotFoundException: com.example.Other"},
      {"another static field", [this] { bridge.GetStaticObjectField("com.example.Other", "x"); },
       "java.lang.ClassNotFoundException: com.example.Other"},
      {"another method of the activity",
       [this] { bridge.GetStaticObjectField(Activity, "currentActivity")->CallStatic("finish", {}); },
       "java.lang.NoSuchMethodError: com.example.app.MainActivity.finish"},
      {"the activity of a bridge that knows none",
       [] { OffDeviceJavaBridge({}).GetStaticObjectField("", "currentActivity"); },
       "java.lang.ClassNotFoundException: "},
      {"a native dialog", [this] { bridge.NewObject(Plugin)->CallStatic("ShowDialogPopup", {"T", "M", "Y", "N"}); },
       "java.lang.NoSuchMethodError: com.orvane.nativepopups.PopupManager.ShowDialogPopup"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      c.call();
      // Reached when the call returned without throwing, which would otherwise let the case pass
      // unnoticed.
      ADD_FAILURE() << "no error";
    } catch (const JavaException& error) {
      // Compares just the start, so the message may carry further text after the class or method
      // name.
      EXPECT_THAT(error.Message(), ::testing::StartsWith(c.error));
    }
  }
  // None of the failing calls may have opened a page on the way.
  EXPECT_THAT(device->openedUrls, ::testing::IsEmpty());
}

}  // namespace
}  // namespace Sdk::AndroidBridge
