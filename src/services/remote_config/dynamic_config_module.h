#pragma once

namespace Orvane::Base::DynamicConfig {

// Boot module: the remote configuration over the defaults of "dynamicConfigConfig", registered as
// IDynamicConfigService. Two defaults with the same key stop it with an error naming the key.
class DynamicConfigModule {
 public:
  DynamicConfigModule() = delete;
  static void Init();
};

}  // namespace Orvane::Base::DynamicConfig
