#pragma once

#include <string>

namespace Orvane::Base::DynamicConfig::Public {

// Values set on the server, over defaults shipped with the application.
class IDynamicConfigService {
 public:
  virtual ~IDynamicConfigService() = default;
  virtual std::string GetValue(const std::string& key) = 0;
};

}  // namespace Orvane::Base::DynamicConfig::Public
