/*
 * Serves Java lookups without a Java runtime. NewObject finds a factory by class name,
 * GetStaticObjectField knows just the activity, and other requests throw JavaException with a text
 * shaped like the Java error. Runnables given to the activity are posted to the main thread
 * dispatcher.
 */
#include "platform/sdk/android_bridge/off_device_java_bridge.h"

#include <utility>

#include "platform/reactive/main_thread_dispatcher.h"
#include "platform/sdk/android_bridge/popup_manager_stand_in.h"
#include "platform/sdk/sdk_environment.h"

namespace Sdk::AndroidBridge {
namespace {

// Marked noreturn so that the lookups can end in it without returning a value.
[[noreturn]] void ClassNotFound(const std::string& className) {
  throw JavaException("java.lang.ClassNotFoundException: " + className + " (no Java runtime off-device)");
}

// The application's activity: its interface thread is the main thread, after the current frame.
class OffDeviceActivity final : public IJavaObject {
 public:
  explicit OffDeviceActivity(std::string className) : className_(std::move(className)) {}

  void CallStatic(const std::string& methodName, const std::vector<std::string>&) override { NoSuchMethod(methodName); }
  void CallWithRunnable(const std::string& methodName, std::function<void()> runnable) override {
    // NoSuchMethod throws, so a runnable under another method name is never posted.
    if (methodName != "runOnUiThread") NoSuchMethod(methodName);
    Rx::MainThreadDispatcher::Post(std::move(runnable));
  }

 private:
  [[noreturn]] void NoSuchMethod(const std::string& methodName) const {
    throw JavaException("java.lang.NoSuchMethodError: " + className_ + "." + methodName +
                        " (no Java runtime off-device)");
  }

  std::string className_;
};

}  // namespace

SharedInstance<IJavaBridge>& SharedBridge() {
  static SharedInstance<IJavaBridge> bridge(
      [] { return std::make_shared<OffDeviceJavaBridge>(Environment::Identity().activityClass); });
  return bridge;
}

OffDeviceJavaBridge::OffDeviceJavaBridge(std::string activityClass) : activityClass_(std::move(activityClass)) {
  standIns_.emplace(PopupManagerStandIn::ClassName, [] { return std::make_shared<PopupManagerStandIn>(); });
}

std::shared_ptr<IJavaObject> OffDeviceJavaBridge::NewObject(const std::string& className) {
  const auto standIn = standIns_.find(className);
  if (standIn == standIns_.end()) ClassNotFound(className);
  return standIn->second();
}

std::shared_ptr<IJavaObject> OffDeviceJavaBridge::GetStaticObjectField(const std::string& className,
                                                                       const std::string& fieldName) {
  // The empty check matters: with no activity class configured, an empty class name would
  // otherwise match. A wrong field name on the right class is also reported as a missing class.
  if (!activityClass_.empty() && className == activityClass_ && fieldName == "currentActivity")
    return std::make_shared<OffDeviceActivity>(activityClass_);
  ClassNotFound(className);
}

}  // namespace Sdk::AndroidBridge
