/*
 * Drives RatePopupPresenter through a fake view's events and checks what each choice sets off.
 * Metrics, rating state, view and exit action all write to one journal, so a single list shows the
 * order: report, state change, close, exit. Requests for the store page or the mail program are
 * recorded by the bridge and the device instead. The fixture shows the popup once, so every test
 * starts with an exit action in place.
 */
#include "src/services/rating/rate_popup_presenter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/system/log.h"
#include "platform/sdk/android_bridge/recording_java_bridge.h"
#include "platform/sdk/device/recording_device.h"
#include "tests/services/metrics/recording_metrics_service.h"
#include "tests/services/rating/fake_rate_popup_view.h"
#include "tests/services/rating/store_page_expectations.h"

namespace Orvane::Base::AppRate::Presentation {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class RatePopupPresenterTest : public ::testing::Test {
 protected:
  // The presenter is a member and so exists before this body runs; it is there to receive the exit
  // action that ShowWith raises.
  RatePopupPresenterTest() {
    view.ShowWith([this] {
      journal->push_back("exit for feedback");
      // Leaving the application comes before the store or the mail program opens.
      EXPECT_THAT(device->openedUrls, IsEmpty());
      EXPECT_THAT(bridge->steps, IsEmpty());
    });
  }

  Testing::Journal journal = std::make_shared<std::vector<std::string>>();
  Testing::FakeRatePopupView view{journal};
  std::shared_ptr<Metrics::Testing::RecordingMetricsService> metrics =
      std::make_shared<Metrics::Testing::RecordingMetricsService>("metrics", journal);
  std::shared_ptr<Sdk::Device::RecordingDevice> device = std::make_shared<Sdk::Device::RecordingDevice>();
  std::shared_ptr<Sdk::AndroidBridge::RecordingJavaBridge> bridge = std::make_shared<Sdk::AndroidBridge::RecordingJavaBridge>();
  Sdk::ScopedInstance<Sdk::Device::IDevice> deviceInPlace{Sdk::Device::SharedDevice(), device};
  Sdk::ScopedInstance<Sdk::AndroidBridge::IJavaBridge> bridgeInPlace{Sdk::AndroidBridge::SharedBridge(), bridge};
  Engine::LogCapture log;
  // Declared last because it uses the view, the journal and the metrics; it is therefore also
  // destroyed before them. The 6 comes back as RateSnoozed(6) when the popup is closed.
  RatePopupPresenter presenter{view, 6, std::make_shared<Testing::FakeRateStateRepository>(journal), metrics,
                               "help@example.org"};
};

TEST_F(RatePopupPresenterTest, RateReportsAcceptsClosesLeavesAndOpensTheStorePageOnAndroid) {
  view.onRate.Raise();
  EXPECT_THAT(*journal, ElementsAre("metrics: Select", "state: RateAccepted", "view: Close", "exit for feedback"));
  // The journal names only the operation, so the arguments are checked on the recorder's own list.
  EXPECT_EQ(metrics->calls.front(), (Metrics::Testing::MetricCall{"Select", {"rate", "ratePopup"}, {}}));
  Testing::ExpectStorePageRequested(log, *bridge, *device);
}

TEST_F(RatePopupPresenterTest, WriteReportsDeclinesClosesLeavesAndOpensTheFeedbackMail) {
  view.onWrite.Raise();
  EXPECT_THAT(*journal, ElementsAre("metrics: Select", "state: RateDeclined", "view: Close", "exit for feedback"));
  EXPECT_EQ(metrics->calls.front(), (Metrics::Testing::MetricCall{"Select", {"write", "ratePopup"}, {}}));
  // Subject and body are percent-encoded while the address goes in as given. The opening bracket
  // becomes %5B and the two closing line breaks become %0A%0A.
  EXPECT_THAT(device->openedUrls,
              ElementsAre("mailto:help@example.org?subject=%5BApp%20feedback%5D%20Vimbly"
                          "&body=Please%20let%20us%20know%20how%20to%20improve%2C%20thanks%21%0A%0A"));
  // The feedback mail goes through the device alone and makes no Java call.
  EXPECT_THAT(bridge->steps, IsEmpty());
}

TEST_F(RatePopupPresenterTest, CloseReportsTheRateItemSnoozesAndClosesWithoutLeaving) {
  view.onClose.Raise();
  EXPECT_THAT(*journal, ElementsAre("metrics: Select", "state: RateSnoozed(6)", "view: Close"));
  EXPECT_EQ(metrics->calls.front(), (Metrics::Testing::MetricCall{"Select", {"rate", "ratePopup"}, {}}));
  // Closing runs no exit action and opens nothing, unlike the other two choices.
  EXPECT_THAT(device->openedUrls, IsEmpty());
  EXPECT_THAT(bridge->steps, IsEmpty());
}

TEST_F(RatePopupPresenterTest, TheLatestShowingsExitActionIsTheOneRun) {
  // Shows the popup a second time, after the fixture's own showing. Both checks are needed: the
  // new action must run and the old one must not run beside it.
  view.ShowWith([this] { journal->push_back("second exit"); });
  view.onWrite.Raise();
  EXPECT_THAT(*journal, ::testing::Contains("second exit"));
  EXPECT_THAT(*journal, ::testing::Not(::testing::Contains("exit for feedback")));
}

}  // namespace
}  // namespace Orvane::Base::AppRate::Presentation
