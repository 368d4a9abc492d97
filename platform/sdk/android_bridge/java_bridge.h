#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/system/exceptions.h"
#include "platform/sdk/shared_instance.h"

// The engine's bridge to Java classes of the Android player and its plugins.
namespace Sdk::AndroidBridge {

// A Java error passed through the bridge; the message is the Java exception's text.
class JavaException : public Engine::Exception {
 public:
  using Exception::Exception;
};

class IJavaObject {
 public:
  virtual ~IJavaObject() = default;
  // A static method of the object's class taking strings.
  virtual void CallStatic(const std::string& methodName, const std::vector<std::string>& arguments) = 0;
  // A method of the object taking a java.lang.Runnable, which will call `runnable` (for example an
  // activity's "runOnUiThread", which runs it later on the Android interface thread).
  virtual void CallWithRunnable(const std::string& methodName, std::function<void()> runnable) = 0;
};

// Every operation throws JavaException when Java fails (a class that cannot be found, above all).
class IJavaBridge {
 public:
  virtual ~IJavaBridge() = default;
  // A new instance made with the class's constructor without arguments.
  virtual std::shared_ptr<IJavaObject> NewObject(const std::string& className) = 0;
  virtual std::shared_ptr<IJavaObject> GetStaticObjectField(const std::string& className,
                                                            const std::string& fieldName) = 0;
};

// Off-device this is a bridge without a Java runtime, whose class lookups all fail.
SharedInstance<IJavaBridge>& SharedBridge();

}  // namespace Sdk::AndroidBridge
