#pragma once

namespace Orvane::Base::AppRate::Public {

// The launch count and the user's answer to the rate offer, kept across launches.
class IRateStateRepository {
 public:
  virtual ~IRateStateRepository() = default;
  virtual bool CouldRateNow() = 0;
  virtual void RateAccepted() = 0;
  virtual void RateDeclined() = 0;
  virtual void RateSnoozed(int sessionsToSnooze) = 0;
  virtual int GetSessionCount() = 0;
};

}  // namespace Orvane::Base::AppRate::Public
