#pragma once

#include "src/services/rating/i_rate_state_repository.h"

namespace Orvane::Base::AppRate::Infrastructure {

// On the preferences store. Changes are saved with the store's next save, not at once.
class PrefsRateStateRepository final : public Public::IRateStateRepository {
 public:
  static constexpr const char* Key_SessionCount = "rate/sc";
  static constexpr const char* Key_RateState = "rate/rs";
  static constexpr const char* Key_RateSnoozedUntilSession = "rate/rss";

  static constexpr int NeverRated = 0;
  static constexpr int Declined = 1;
  static constexpr int Accepted = 2;
  static constexpr int Snoozed = 3;

  // Counts this launch: make one per process start.
  PrefsRateStateRepository();

  bool CouldRateNow() override;
  void RateAccepted() override;
  void RateDeclined() override;
  void RateSnoozed(int sessionsToSnooze) override;
  int GetSessionCount() override;

 private:
  void IncreaseSessionCount();
};

}  // namespace Orvane::Base::AppRate::Infrastructure
