#pragma once

#include <string>
#include <tuple>

#include "src/frame/config/config_field.h"

namespace Orvane::Base::Metrics {

// The "metricsConfig" asset: which analytics back ends to build, and how.
struct MetricsConfig {
  // A credential: it goes to the event-analytics SDK and nowhere else.
  std::string AmplitudeApiKey;
  bool EnableAmplitude = true;
  bool EnableFirebase = true;
  bool ChildrenMode = false;

  static constexpr auto Fields() {
    using Shared::Config::Field;
    return std::tuple{Field("AmplitudeApiKey", &MetricsConfig::AmplitudeApiKey),
                      Field("EnableAmplitude", &MetricsConfig::EnableAmplitude),
                      Field("EnableFirebase", &MetricsConfig::EnableFirebase),
                      Field("ChildrenMode", &MetricsConfig::ChildrenMode)};
  }
};

}  // namespace Orvane::Base::Metrics
