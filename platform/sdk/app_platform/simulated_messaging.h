#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sdk/app_platform/messaging.h"
#include "platform/sdk/worker_answers.h"
#include "platform/sdk/sdk_settings.h"

namespace Sdk::AppPlatform {

// The registration token and the messages come from settings, each after its delay counted from the
// moment the first handler of its kind is added:
//   {"token": "...", "tokenDelaySeconds": 1.0,
//    "messages": [{"from": "...", "body": "...", "delaySeconds": 5.0}, ...]}
// An empty token means none is issued.
class SimulatedMessaging final : public IMessaging {
 public:
  SimulatedMessaging(const Settings& settings, WorkerAnswers& answers);

  void AddTokenReceivedHandler(std::function<void(const std::string& token)> handler) override;
  void AddMessageReceivedHandler(std::function<void(const Message& message)> handler) override;

 private:
  struct TimedMessage {
    Message message;
    double delay;
  };

  template <typename Argument>
  struct Handlers {
    std::mutex mutex;
    std::vector<std::function<void(const Argument&)>> list;
    // Answers whether this was the first handler.
    bool Add(std::function<void(const Argument&)> handler);
    void Raise(const Argument& argument);
  };

  WorkerAnswers& answers_;
  std::string token_;
  double tokenDelay_;
  std::vector<TimedMessage> messages_;
  std::shared_ptr<Handlers<std::string>> tokenHandlers_ = std::make_shared<Handlers<std::string>>();
  std::shared_ptr<Handlers<Message>> messageHandlers_ = std::make_shared<Handlers<Message>>();
};

}  // namespace Sdk::AppPlatform
