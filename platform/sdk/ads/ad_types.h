#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The values that travel between the application and the mobile ads SDK.
namespace Sdk::Ads {

// Where a banner sits on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// A banner's size in density-independent pixels.
struct AdSize {
  int width = 0;
  int height = 0;

  static constexpr AdSize Banner() { return {320, 50}; }
  bool operator==(const AdSize&) const = default;
};

// What an ad request carries; the default request carries nothing.
struct AdRequest {
  std::vector<std::string> keywords;
  std::map<std::string, std::string> extras;
};

// Why a load or a show failed.
struct AdError {
  int code = 0;
  std::string message;

  std::string ToString() const;
  bool operator==(const AdError&) const = default;
};

// Which ad network answered a request.
struct ResponseInfo {
  std::string responseId;
  std::string adapterClassName;

  std::string ToString() const;
};

// What an impression earned: `valueMicros` millionths of the currency unit.
struct AdValue {
  std::string currencyCode;
  std::int64_t valueMicros = 0;
};

struct Reward {
  std::string type;
  double amount = 0;
};

// The state of each ad network adapter after the SDK started.
struct InitializationStatus {
  std::map<std::string, std::string> adapterStates;

  std::string ToString() const;
};

}  // namespace Sdk::Ads
