/*
 * Delivers the configured token and messages to the registered handlers. Adding the first handler
 * of a kind schedules that kind's deliveries; later handlers only join the list. Each delivery
 * shares ownership of the list and so does not depend on the SimulatedMessaging object.
 */
#include "platform/sdk/app_platform/simulated_messaging.h"

#include <utility>

namespace Sdk::AppPlatform {

template <typename Argument>
bool SimulatedMessaging::Handlers<Argument>::Add(std::function<void(const Argument&)> handler) {
  const std::lock_guard lock(mutex);
  list.push_back(std::move(handler));
  // Nothing removes handlers, so the size is 1 for exactly one caller, even when several threads
  // add at once.
  return list.size() == 1;
}

template <typename Argument>
void SimulatedMessaging::Handlers<Argument>::Raise(const Argument& argument) {
  std::vector<std::function<void(const Argument&)>> snapshot;
  {
    const std::lock_guard lock(mutex);
    snapshot = list;
  }
  // Runs unlocked, so a handler may add another; the newcomer is not in this snapshot.
  for (const auto& handler : snapshot) handler(argument);
}

SimulatedMessaging::SimulatedMessaging(const Settings& settings, WorkerAnswers& answers)
    : answers_(answers),
      token_(settings.Get("token", "simulated-registration-token")),
      tokenDelay_(settings.Seconds("tokenDelaySeconds", 1.0)) {
  settings.CheckKeys({"token", "tokenDelaySeconds", "messages"});
  for (const Settings& item : settings.List("messages")) {
    item.CheckKeys({"from", "body", "delaySeconds"});
    messages_.push_back({{item.Get("from", ""), item.Get("body", "")}, item.Seconds("delaySeconds", 0.0)});
  }
}

void SimulatedMessaging::AddTokenReceivedHandler(std::function<void(const std::string& token)> handler) {
  // Add comes first in the condition, so the handler is stored even when the token is empty. One
  // added before the delay ends still gets the token; a later one does not.
  if (!tokenHandlers_->Add(std::move(handler)) || token_.empty()) return;
  answers_.Deliver(tokenDelay_, [handlers = tokenHandlers_, token = token_](double) { handlers->Raise(token); });
}

void SimulatedMessaging::AddMessageReceivedHandler(std::function<void(const Message& message)> handler) {
  if (!messageHandlers_->Add(std::move(handler))) return;
  for (const auto& timed : messages_)
    answers_.Deliver(timed.delay,
                     [handlers = messageHandlers_, message = timed.message](double) { handlers->Raise(message); });
}

}  // namespace Sdk::AppPlatform
