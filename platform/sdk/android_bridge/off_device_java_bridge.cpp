#include "platform/sdk/android_bridge/off_device_java_bridge.h"

#include <utility>

#include "platform/reactive/main_thread_dispatcher.h"
#include "platform/sdk/android_bridge/popup_manager_stand_in.h"

namespace Sdk::AndroidBridge {
namespace {

[[noreturn]] void ClassNotFound(const std::string& className) {
  throw JavaException("java.lang.ClassNotFoundException: " + className + " (no Java runtime off-device)");
}

[[noreturn]] void NoSuchPlayerMethod(const std::string& methodName) {
  throw JavaException(std::string("java.lang.NoSuchMethodError: ") + PlayerClass + "." + methodName +
                      " (no Java runtime off-device)");
}

// The player's activity: its interface thread is the main thread, after the current frame.
class OffDeviceActivity final : public IJavaObject {
 public:
  void CallStatic(const std::string& methodName, const std::vector<std::string>&) override { NoSuchPlayerMethod(methodName); }
  void CallWithRunnable(const std::string& methodName, std::function<void()> runnable) override {
    if (methodName != "runOnUiThread") NoSuchPlayerMethod(methodName);
    Rx::MainThreadDispatcher::Post(std::move(runnable));
  }
};

}  // namespace

SharedInstance<IJavaBridge>& SharedBridge() {
  static SharedInstance<IJavaBridge> bridge([] { return std::make_shared<OffDeviceJavaBridge>(); });
  return bridge;
}

OffDeviceJavaBridge::OffDeviceJavaBridge() {
  standIns_.emplace(PopupManagerStandIn::ClassName, [] { return std::make_shared<PopupManagerStandIn>(); });
}

std::shared_ptr<IJavaObject> OffDeviceJavaBridge::NewObject(const std::string& className) {
  const auto standIn = standIns_.find(className);
  if (standIn == standIns_.end()) ClassNotFound(className);
  return standIn->second();
}

std::shared_ptr<IJavaObject> OffDeviceJavaBridge::GetStaticObjectField(const std::string& className,
                                                                       const std::string& fieldName) {
  if (className == PlayerClass && fieldName == "currentActivity") return std::make_shared<OffDeviceActivity>();
  ClassNotFound(className);
}

}  // namespace Sdk::AndroidBridge
