/*
 * Turns each popup request into a static method name and an ordered list of strings, and passes
 * both to CallStatic. That helper creates the plugin object on the calling thread, then hands the
 * real call to the activity's interface thread. Names and argument order must match the plugin's
 * own methods, since the compiler cannot check them.
 */
#include "src/services/native_popups/android_native_popups.h"

#include <exception>
#include <memory>
#include <utility>

#include "platform/engine/system/log.h"
#include "platform/sdk/android_bridge/java_bridge.h"

namespace Orvane::Base::NativePopups {

void AndroidNativePopups::ShowTripleDialog(const std::string& title, const std::string& message,
                                           const std::string& rate, const std::string& remind,
                                           const std::string& declined) {
  CallStatic("ShowTripleDialog", {title, message, rate, remind, declined});
}

void AndroidNativePopups::ShowDialog(const std::string& title, const std::string& message, const std::string& yes,
                                     const std::string& no) {
  // The plugin's name for this differs from the C++ one, so renaming either side means checking
  // this string.
  CallStatic("ShowDialogPopup", {title, message, yes, no});
}

void AndroidNativePopups::ShowMessage(const std::string& title, const std::string& message, const std::string& ok) {
  CallStatic("ShowMessagePopup", {title, message, ok});
}

void AndroidNativePopups::RedirectToAppStoreRatingPage(const std::string& appLink) {
  CallStatic("OpenAppRatingPage", {appLink});
}

void AndroidNativePopups::CallStatic(const std::string& methodName, std::vector<std::string> arguments) {
  namespace Bridge = Sdk::AndroidBridge;
  // Covers finding the bridge, creating the plugin object and posting the runnable. It cannot
  // catch what the runnable throws later on another thread, which is why the runnable has its own
  // try block.
  try {
    const auto bridge = Bridge::SharedBridge().Get();
    std::shared_ptr<Bridge::IJavaObject> plugin = bridge->NewObject(PluginClass);
    const auto activity = bridge->GetStaticObjectField(ActivityClass, "currentActivity");
    // The closure owns all it uses, because this method may have returned by the time it runs: the
    // plugin and the arguments are moved in, and the name, a reference here, is copied.
    activity->CallWithRunnable("runOnUiThread", [plugin = std::move(plugin), methodName,
                                                 arguments = std::move(arguments)] {
      // Runs later, where no caller could hear of a failure: it is logged like the others.
      try {
        plugin->CallStatic(methodName, arguments);
      } catch (const std::exception& error) {
        Engine::Log::Warning(error.what());
      }
    });
  } catch (const std::exception& error) {
    Engine::Log::Warning(error.what());
  }
}

}  // namespace Orvane::Base::NativePopups
