/*
 * Keeps the launch count, the rate state and the snooze limit as integers in Preferences, with no
 * copy in the object. Construction raises the count, the answer methods write the state, and
 * CouldRateNow reads them back.
 */
#include "src/services/rating/prefs_rate_state_repository.h"

#include "platform/engine/preferences/preferences.h"

namespace Orvane::Base::AppRate::Infrastructure {

using Engine::Preferences;

PrefsRateStateRepository::PrefsRateStateRepository() { IncreaseSessionCount(); }

void PrefsRateStateRepository::IncreaseSessionCount() {
  // A missing count reads as 0, so the first launch stores 1.
  Preferences::SetInt(Key_SessionCount, GetSessionCount() + 1);
}

bool PrefsRateStateRepository::CouldRateNow() {
  // A missing state reads as NeverRated, so a new user can be asked.
  switch (Preferences::GetInt(Key_RateState, NeverRated)) {
    case NeverRated:
      return true;
    case Declined:
    case Accepted:
      return false;
    default:
      // Snoozed, and any state this version does not know.
      return GetSessionCount() >= Preferences::GetInt(Key_RateSnoozedUntilSession, 0);
  }
}

void PrefsRateStateRepository::RateAccepted() { Preferences::SetInt(Key_RateState, Accepted); }

void PrefsRateStateRepository::RateDeclined() { Preferences::SetInt(Key_RateState, Declined); }

void PrefsRateStateRepository::RateSnoozed(int sessionsToSnooze) {
  Preferences::SetInt(Key_RateState, Snoozed);
  // Snoozing for 6 at launch 4 stores 10: CouldRateNow is false while the count is 9 or lower and
  // true again from 10. A value of 0 keeps the offer open at once.
  Preferences::SetInt(Key_RateSnoozedUntilSession, GetSessionCount() + sessionsToSnooze);
}

int PrefsRateStateRepository::GetSessionCount() { return Preferences::GetInt(Key_SessionCount, 0); }

}  // namespace Orvane::Base::AppRate::Infrastructure
