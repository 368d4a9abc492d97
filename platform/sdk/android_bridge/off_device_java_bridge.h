#pragma once

#include "platform/sdk/android_bridge/java_bridge.h"

namespace Sdk::AndroidBridge {

// The desktop has no Java runtime: every class lookup fails as a missing class would on a device.
class OffDeviceJavaBridge final : public IJavaBridge {
 public:
  std::shared_ptr<IJavaObject> NewObject(const std::string& className) override;
  std::shared_ptr<IJavaObject> GetStaticObjectField(const std::string& className, const std::string& fieldName) override;
};

}  // namespace Sdk::AndroidBridge
