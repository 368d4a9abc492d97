#include "platform/sdk/android_bridge/off_device_java_bridge.h"

namespace Sdk::AndroidBridge {
namespace {

[[noreturn]] void ClassNotFound(const std::string& className) {
  throw JavaException("java.lang.ClassNotFoundException: " + className + " (no Java runtime off-device)");
}

}  // namespace

SharedInstance<IJavaBridge>& SharedBridge() {
  static SharedInstance<IJavaBridge> bridge([] { return std::make_shared<OffDeviceJavaBridge>(); });
  return bridge;
}

std::shared_ptr<IJavaObject> OffDeviceJavaBridge::NewObject(const std::string& className) { ClassNotFound(className); }

std::shared_ptr<IJavaObject> OffDeviceJavaBridge::GetStaticObjectField(const std::string& className,
                                                                       const std::string&) {
  ClassNotFound(className);
}

}  // namespace Sdk::AndroidBridge
