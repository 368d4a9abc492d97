/*
 * Turns ad errors, responses and adapter states into one-line text, such as "Code: 3, Message: No
 * fill."; with no adapters the states read "{}".
 */
#include "platform/sdk/ads/ad_types.h"

namespace Sdk::Ads {

std::string AdError::ToString() const { return "Code: " + std::to_string(code) + ", Message: " + message; }

std::string ResponseInfo::ToString() const { return "Response ID: " + responseId + ", Adapter: " + adapterClassName; }

std::string InitializationStatus::ToString() const {
  std::string text;
  for (const auto& [adapter, state] : adapterStates) text += (text.empty() ? "" : ", ") + adapter + ": " + state;
  return "{" + text + "}";
}

}  // namespace Sdk::Ads
