#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/system/log.h"
#include "platform/sdk/android_bridge/recording_java_bridge.h"
#include "platform/sdk/device/recording_device.h"
#include "src/frame/shared/build_env.h"

namespace Orvane::Base::AppRate::Testing {

// On Android, the store page of the package "com.example.app" was asked for through the native
// popups plugin, with the link in the log and not through the link opener; elsewhere nothing was.
inline void ExpectStorePageRequested(const Engine::LogCapture& log, Sdk::AndroidBridge::RecordingJavaBridge& bridge,
                                     const Sdk::Device::RecordingDevice& device) {
  if (!Shared::Infrastructure::BuildEnv::IsAndroid()) {
    EXPECT_THAT(bridge.steps, ::testing::IsEmpty());
    return;
  }
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "market://details?id=com.example.app"));
  bridge.RunUiThread();
  ASSERT_FALSE(bridge.steps.empty());
  EXPECT_EQ(bridge.steps.back(),
            "com.orvane.nativepopups.PopupManager.OpenAppRatingPage(market://details?id=com.example.app)");
  EXPECT_THAT(device.openedUrls, ::testing::IsEmpty()) << "the store page opens through the plugin only";
}

}  // namespace Orvane::Base::AppRate::Testing
