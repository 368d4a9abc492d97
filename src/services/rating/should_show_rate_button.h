#pragma once

#include <memory>

#include "src/services/rating/i_rate_state_repository.h"

namespace Orvane::Base::AppRate::Domain {

// The rate offer shows from the third launch on, while the rate state allows asking.
class ShouldShowRateButton {
 public:
  static constexpr int MinSessionsBeforeFirstRate = 3;

  explicit ShouldShowRateButton(std::shared_ptr<Public::IRateStateRepository> rateStateRepository);

  bool Execute() const;

 private:
  std::shared_ptr<Public::IRateStateRepository> rateStateRepository;
};

}  // namespace Orvane::Base::AppRate::Domain
