// Any text as each of the four configuration assets: a config, or ConfigAssetException.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "src/ads/ads_config.h"
#include "src/frame/config/config_parser.h"
#include "src/services/metrics/metrics_config.h"
#include "src/services/rating/app_rate_config.h"
#include "src/services/remote_config/dynamic_config_config.h"

namespace {

// Only ConfigAssetException counts as a proper refusal. Another exception type leaves the fuzzer's
// entry point and is reported as a crash.
template <typename Config>
void Parse(std::string_view text) {
  try {
    Orvane::Base::Shared::Config::ParseConfig<Config>("fuzzed", text);
  } catch (const Orvane::Base::Shared::Config::ConfigAssetException&) {
  }
}

}  // namespace

// Each input goes to all four parsers, so one corpus serves them all. The bytes have no
// terminating zero, so the view must carry their length.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Parse<Orvane::Base::Ads::AdsConfig>(text);
  Parse<Orvane::Base::AppRate::AppRateConfig>(text);
  Parse<Orvane::Base::Metrics::MetricsConfig>(text);
  Parse<Orvane::Base::DynamicConfig::DynamicConfigConfig>(text);
  return 0;
}
