#pragma once

namespace Orvane::Base::Ads::Public {

// The consent SDK's privacy options, for the settings popup.
class IAdsPrivacySettings {
 public:
  virtual ~IAdsPrivacySettings() = default;
  // True when the consent SDK requires a way for the user to review the ads consent.
  virtual bool HasToShowPrivacyButton() = 0;
  virtual void ShowAdsPrivacyOptions() = 0;
};

}  // namespace Orvane::Base::Ads::Public
