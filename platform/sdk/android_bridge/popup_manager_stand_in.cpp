/*
 * Turns the plugin's rating-page call into opening a web link on the shared device, and answers
 * other methods with a Java-style error.
 */
#include "platform/sdk/android_bridge/popup_manager_stand_in.h"

#include <string_view>

#include "platform/sdk/device/device.h"

namespace Sdk::AndroidBridge {
namespace {

[[noreturn]] void NoSuchMethod(const std::string& methodName) {
  throw JavaException(std::string("java.lang.NoSuchMethodError: ") + PopupManagerStandIn::ClassName + "." +
                      methodName + " (no native dialogs off-device)");
}

}  // namespace

std::string PopupManagerStandIn::WebStoreLink(const std::string& appLink) {
  constexpr std::string_view Market = "market://details?";
  if (!appLink.starts_with(Market)) return appLink;
  return "https://play.google.com/store/apps/details?" + appLink.substr(Market.size());
}

void PopupManagerStandIn::CallStatic(const std::string& methodName, const std::vector<std::string>& arguments) {
  // The name is checked before the argument count, so an unknown method is reported as missing
  // whatever its arguments.
  if (methodName != "OpenAppRatingPage") NoSuchMethod(methodName);
  if (arguments.size() != 1)
    throw JavaException("java.lang.IllegalArgumentException: OpenAppRatingPage takes one link");
  Device::SharedDevice().Get()->OpenURL(WebStoreLink(arguments[0]));
}

// Fails for every name; the runnable is never called.
void PopupManagerStandIn::CallWithRunnable(const std::string& methodName, std::function<void()>) {
  NoSuchMethod(methodName);
}

}  // namespace Sdk::AndroidBridge
