#pragma once

#include <string>
#include <vector>

namespace Orvane::Base::NativePopups {

// Forwards to the native Android popup plugin through the engine's Java bridge. A call that
// fails (off-device the plugin class is never found) leaves one warning in the log; the caller is
// not told.
class AndroidNativePopups {
 public:
  AndroidNativePopups() = delete;

  static constexpr const char* PluginClass = "com.orvane.nativepopups.PopupManager";
  // The application's activity, whose interface thread runs the plugin's calls.
  static constexpr const char* ActivityClass = "org.tabula.engine.PlayerActivity";

  static void ShowTripleDialog(const std::string& title, const std::string& message, const std::string& rate,
                               const std::string& remind, const std::string& declined);
  static void ShowDialog(const std::string& title, const std::string& message, const std::string& yes,
                         const std::string& no);
  static void ShowMessage(const std::string& title, const std::string& message, const std::string& ok);
  static void RedirectToAppStoreRatingPage(const std::string& appLink);

 private:
  // The plugin's static method runs later, on the Android interface thread.
  static void CallStatic(const std::string& methodName, std::vector<std::string> arguments);
};

}  // namespace Orvane::Base::NativePopups
