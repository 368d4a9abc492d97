#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "platform/sdk/worker_answers.h"

namespace Sdk::Ads {

// Raises SDK events from the SDK's worker, as soon as the frame loop hands them over; nothing
// when the SDK is gone.
inline void DeliverEvents(const std::weak_ptr<Sdk::WorkerAnswers>& answers, std::function<void()> events) {
  if (const auto worker = answers.lock()) worker->Deliver(0.0, [events = std::move(events)](double) { events(); });
}

}  // namespace Sdk::Ads
