/*
 * Reads from settings how a simulated ad format behaves, then decides the outcome of each load and
 * show by it. Read begins with the default behaviour and passes each default along as the fallback
 * for its key. NextLoad and NextShow advance separate counters and return an error, or nothing for
 * success. Response builds its identifier from the load counter, so it describes the latest load.
 */
#include "platform/sdk/ads/ad_format_simulation.h"

namespace Sdk::Ads {
namespace {

AdError ReadError(const Settings& section, const AdError& defaultError) {
  section.CheckKeys({"code", "message"});
  return {section.Get("code", defaultError.code), section.Get("message", defaultError.message.c_str())};
}

}  // namespace

AdFormatBehaviour AdFormatBehaviour::Read(const Settings& section, AdFormat format) {
  // The accepted keys differ by format: Banner takes no show settings, and only Rewarded takes a
  // reward. The reads below run for every format, so a new setting has to be added both here and
  // there.
  switch (format) {
    case AdFormat::Banner:
      section.CheckKeys({"fill", "failFirst", "loadSeconds", "loadError", "paid"});
      break;
    case AdFormat::Rewarded:
      section.CheckKeys({"fill", "failFirst", "loadSeconds", "loadError", "paid", "showError", "failFirstShows",
                         "closeAfterSeconds", "reward"});
      break;
    case AdFormat::Interstitial:
    case AdFormat::AppOpen:
      section.CheckKeys({"fill", "failFirst", "loadSeconds", "loadError", "paid", "showError", "failFirstShows",
                         "closeAfterSeconds"});
      break;
  }
  AdFormatBehaviour behaviour;
  behaviour.fill = section.Get("fill", behaviour.fill);
  behaviour.failFirst = section.Count("failFirst", behaviour.failFirst);
  behaviour.loadSeconds = section.Seconds("loadSeconds", behaviour.loadSeconds);
  behaviour.loadError = ReadError(section.Section("loadError"), behaviour.loadError);
  const Settings paid = section.Section("paid");
  paid.CheckKeys({"currencyCode", "valueMicros"});
  behaviour.paid = {paid.Get("currencyCode", behaviour.paid.currencyCode.c_str()),
                    paid.Get("valueMicros", static_cast<int>(behaviour.paid.valueMicros))};
  // A show error counts once it says something.
  const AdError showError = ReadError(section.Section("showError"), {});
  // A code without a message leaves showError unset, because once it is set every show fails with
  // it.
  if (!showError.message.empty()) behaviour.showError = showError;
  behaviour.failFirstShows = section.Count("failFirstShows", behaviour.failFirstShows);
  behaviour.closeAfterSeconds = section.Seconds("closeAfterSeconds", behaviour.closeAfterSeconds);
  const Settings reward = section.Section("reward");
  reward.CheckKeys({"type", "amount"});
  behaviour.reward = {reward.Get("type", behaviour.reward.type.c_str()), reward.Get("amount", behaviour.reward.amount)};
  return behaviour;
}

std::optional<AdError> AdFormatSimulation::NextLoad() {
  ++loads_;
  // The counter has already moved on, so with fill on and failFirst 2, loads 1 and 2 fail and load
  // 3 succeeds. With fill off every load fails.
  if (!behaviour_.fill || loads_ <= behaviour_.failFirst) return behaviour_.loadError;
  return std::nullopt;
}

std::optional<AdError> AdFormatSimulation::NextShow() {
  ++shows_;
  // Tested first, so a configured error takes precedence over failFirstShows, which fails just the
  // opening shows: with 1, the first fails and the second succeeds.
  if (behaviour_.showError) return behaviour_.showError;
  if (shows_ <= behaviour_.failFirstShows) return AdFormatBehaviour::FailedShowError;
  return std::nullopt;
}

ResponseInfo AdFormatSimulation::Response() const {
  return {Title() + "-" + std::to_string(loads_), "SimulatedAdapter"};
}

std::string AdFormatSimulation::Title() const {
  switch (format_) {
    case AdFormat::Banner:
      return "banner";
    case AdFormat::Interstitial:
      return "interstitial";
    case AdFormat::Rewarded:
      return "rewarded";
    case AdFormat::AppOpen:
      return "app open";
  }
  return "ad";
}

std::string AdFormatSimulation::ObjectName() const {
  switch (format_) {
    case AdFormat::Banner:
      return "adBanner";
    case AdFormat::Interstitial:
      return "InterstitialAd";
    case AdFormat::Rewarded:
      return "RewardedAd";
    case AdFormat::AppOpen:
      return "AppOpenAd";
  }
  return "Ad";
}

}  // namespace Sdk::Ads
