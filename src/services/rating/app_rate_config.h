#pragma once

#include <string>
#include <tuple>

#include "src/frame/config/config_field.h"

namespace Orvane::Base::AppRate {

// The "appRateConfig" asset.
struct AppRateConfig {
  // How many further launches a "not now" keeps the rate offer away.
  int SessionsToSnooze = 6;
  // Where feedback e-mails go.
  std::string EmailRecipient;

  static constexpr auto Fields() {
    using Shared::Config::AtLeast;
    using Shared::Config::Field;
    return std::tuple{Field("SessionsToSnooze", &AppRateConfig::SessionsToSnooze, AtLeast{0}),
                      Field("EmailRecipient", &AppRateConfig::EmailRecipient)};
  }
};

}  // namespace Orvane::Base::AppRate
