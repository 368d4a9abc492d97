#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/application.h"
#include "platform/engine/system/log.h"
#include "platform/engine/system/to_text.h"
#include "platform/sdk/consent/fake_consent.h"
#include "src/ads/ad_policy_settings.h"
#include "src/ads/ads_config.h"
#include "src/ads/domain/auto_request_ads_service.h"
#include "src/frame/focus/app_focus_detection_service.h"
#include "tests/ads/ads_time_line.h"
#include "tests/ads/fake_ads_service.h"
#include "tests/services/metrics/recording_metrics_service.h"

namespace Orvane::Base::Ads::Testing {

// The ad policy over a fake wrapper, a fake consent SDK, recorded metrics and the real focus
// detection service, on a clock the test moves. Pause announcements go into the wrapper's journal,
// so their order against the show calls can be read there.
class AdPolicyFixture : public ::testing::Test {
 protected:
  using Format = FakeAdsService::Format;

  ~AdPolicyFixture() override { service.reset(); }

  // Builds the policy as the ads module does from `config`; consent is granted unless told otherwise.
  void Start(const AdsConfig& config = AdsConfig(), bool canRequestAds = true,
             Domain::AutoRequestAdsService::ShowLaunchCover showLaunchCover = {}) {
    consent->canRequestAds = canRequestAds;
    service = Domain::AutoRequestAdsService::Create(ads, consent, metrics, focus, AdPolicySettings(config),
                                                    std::move(showLaunchCover));
    service->OnWillPauseApp().Subscribe([this](float timeoutSeconds) {
      ads->journal.push_back("OnWillPauseApp(" + Engine::ToText(timeoutSeconds) + ")");
    });
  }

  static AdsConfig WithAppOpenAds() {
    AdsConfig config;
    config.EnableAppOpenAdImplementation = true;
    return config;
  }

  // The user leaves the application and comes back.
  static void LeaveAndReturn() {
    Engine::Application::SetFocus(false);
    Engine::Application::SetFocus(true);
  }

  // The names of the metric events sent so far, in order.
  std::vector<std::string> Events() const {
    std::vector<std::string> names;
    for (const auto& call : metrics->calls)
      if (call.operation == "LogEvent") names.push_back(call.arguments.front());
    return names;
  }
  int EventCount(const std::string& name) const {
    int count = 0;
    for (const auto& event : Events()) count += event == name ? 1 : 0;
    return count;
  }

  AdsTimeLine time;  // first: the frame loop resets the timers of whatever came before it
  Engine::LogCapture log;
  std::shared_ptr<Sdk::Consent::FakeConsent> consent = std::make_shared<Sdk::Consent::FakeConsent>();
  std::shared_ptr<FakeAdsService> ads = std::make_shared<FakeAdsService>();
  std::shared_ptr<Metrics::Testing::RecordingMetricsService> metrics =
      std::make_shared<Metrics::Testing::RecordingMetricsService>();
  std::shared_ptr<Shared::Domain::AppFocusDetectionService> focus =
      std::make_shared<Shared::Domain::AppFocusDetectionService>();
  std::shared_ptr<Domain::AutoRequestAdsService> service;
};

}  // namespace Orvane::Base::Ads::Testing
