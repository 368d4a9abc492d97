#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdk/android_bridge/java_bridge.h"

namespace Sdk::AndroidBridge {

// Test double: every bridge step is recorded as a readable line, in order:
//   "new C()", "C.F" (a static field read), "C.M(runnable)", "C.M(a, b)" (a static call).
// Runnables wait until RunUiThread, as on the Android interface thread. Classes listed in
// `missingClasses` fail like an absent class.
class RecordingJavaBridge final : public IJavaBridge {
 public:
  std::shared_ptr<IJavaObject> NewObject(const std::string& className) override {
    steps.push_back("new " + className + "()");
    Find(className);
    return std::make_shared<Object>(*this, className);
  }

  std::shared_ptr<IJavaObject> GetStaticObjectField(const std::string& className,
                                                    const std::string& fieldName) override {
    steps.push_back(className + "." + fieldName);
    Find(className);
    return std::make_shared<Object>(*this, className);
  }

  // Runs the runnables handed over so far.
  void RunUiThread() {
    auto runnables = std::exchange(uiThread_, {});
    for (const auto& runnable : runnables) runnable();
  }

  std::vector<std::string> steps;
  std::set<std::string> missingClasses;

 private:
  class Object final : public IJavaObject {
   public:
    Object(RecordingJavaBridge& bridge, std::string className) : bridge_(bridge), className_(std::move(className)) {}

    void CallStatic(const std::string& methodName, const std::vector<std::string>& arguments) override {
      std::string line = className_ + "." + methodName + "(";
      for (std::size_t index = 0; index < arguments.size(); ++index) line += (index ? ", " : "") + arguments[index];
      bridge_.steps.push_back(line + ")");
    }

    void CallWithRunnable(const std::string& methodName, std::function<void()> runnable) override {
      bridge_.steps.push_back(className_ + "." + methodName + "(runnable)");
      bridge_.uiThread_.push_back(std::move(runnable));
    }

   private:
    RecordingJavaBridge& bridge_;
    std::string className_;
  };

  void Find(const std::string& className) const {
    if (missingClasses.contains(className)) throw JavaException("java.lang.ClassNotFoundException: " + className);
  }

  std::vector<std::function<void()>> uiThread_;
};

}  // namespace Sdk::AndroidBridge
