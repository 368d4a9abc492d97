#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/sdk/android_bridge/java_bridge.h"

namespace Sdk::AndroidBridge {

// The desktop has no Java runtime. The static field "currentActivity" of the application's activity
// class (none when empty) is an activity that runs its runnables on the main thread after the
// frame, as the interface thread would; the plugins the desktop stands in for answer through their
// stand-ins; every other class lookup fails as a missing class would on a device.
class OffDeviceJavaBridge final : public IJavaBridge {
 public:
  explicit OffDeviceJavaBridge(std::string activityClass);

  std::shared_ptr<IJavaObject> NewObject(const std::string& className) override;
  std::shared_ptr<IJavaObject> GetStaticObjectField(const std::string& className,
                                                    const std::string& fieldName) override;

 private:
  std::string activityClass_;
  std::map<std::string, std::function<std::shared_ptr<IJavaObject>()>, std::less<>> standIns_;
};

}  // namespace Sdk::AndroidBridge
