#pragma once

#include <string>
#include <vector>

#include "platform/sdk/android_bridge/java_bridge.h"

namespace Sdk::AndroidBridge {

// The desktop's stand-in for the native popups plugin. "OpenAppRatingPage" opens the store page
// with the device's link opener, as its web page (the desktop has no store application for
// "market://" links); the native dialogs have no stand-in and fail like a missing method.
class PopupManagerStandIn final : public IJavaObject {
 public:
  static constexpr const char* ClassName = "com.orvane.nativepopups.PopupManager";

  // The store's web page for a "market://details?..." link; any other link as it is.
  static std::string WebStoreLink(const std::string& appLink);

  void CallStatic(const std::string& methodName, const std::vector<std::string>& arguments) override;
  void CallWithRunnable(const std::string& methodName, std::function<void()> runnable) override;
};

}  // namespace Sdk::AndroidBridge
