/*
 * Describes the default values as a list of key and value strings; Fields pairs each member with
 * its name in the configuration.
 */
#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "src/frame/config/config_field.h"

namespace Orvane::Base::DynamicConfig {

struct DynamicConfigField {
  std::string key;
  std::string value;

  // A member added to the struct needs its own entry here, or the tuple leaves it out.
  static constexpr auto Fields() {
    using Shared::Config::Field;
    return std::tuple{Field("key", &DynamicConfigField::key), Field("value", &DynamicConfigField::value)};
  }
};

// The "dynamicConfigConfig" asset: the remote configuration's local defaults. Keys are unique.
struct DynamicConfigConfig {
  std::vector<DynamicConfigField> defaultConfig;

  static constexpr auto Fields() {
    using Shared::Config::Field;
    return std::tuple{Field("defaultConfig", &DynamicConfigConfig::defaultConfig)};
  }
};

}  // namespace Orvane::Base::DynamicConfig
