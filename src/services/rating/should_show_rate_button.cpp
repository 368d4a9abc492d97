/*
 * Decides whether to offer rating: enough sessions first, then the repository's own answer.
 */
#include "src/services/rating/should_show_rate_button.h"

#include <utility>

namespace Orvane::Base::AppRate::Domain {

ShouldShowRateButton::ShouldShowRateButton(std::shared_ptr<Public::IRateStateRepository> rateStateRepository)
    : rateStateRepository(std::move(rateStateRepository)) {}

bool ShouldShowRateButton::Execute() const {
  // With the minimum at 3, a count of 2 ends here without asking CouldRateNow, while 3 goes on to
  // it.
  if (rateStateRepository->GetSessionCount() < MinSessionsBeforeFirstRate) return false;
  return rateStateRepository->CouldRateNow();
}

}  // namespace Orvane::Base::AppRate::Domain
