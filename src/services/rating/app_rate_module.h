#pragma once

namespace Orvane::Base::AppRate {

// Boot module: registers AppRateConfig ("appRateConfig"), the rate state repository (counting
// this launch) as IRateStateRepository, and ShouldShowRateButton.
class AppRateModule {
 public:
  AppRateModule() = delete;
  static void Init();
};

}  // namespace Orvane::Base::AppRate
