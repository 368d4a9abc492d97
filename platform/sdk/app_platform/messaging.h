#pragma once

#include <functional>
#include <string>

namespace Sdk::AppPlatform {

struct Message {
  std::string from;
  std::string body;
};

// The suite's push-messaging module. Handlers run on a worker thread of the suite. Safe from any thread.
class IMessaging {
 public:
  virtual ~IMessaging() = default;
  virtual void AddTokenReceivedHandler(std::function<void(const std::string& token)> handler) = 0;
  virtual void AddMessageReceivedHandler(std::function<void(const Message& message)> handler) = 0;
};

}  // namespace Sdk::AppPlatform
