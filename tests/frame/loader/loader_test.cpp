/*
 * Checks how Loader wraps a stream so that a loader view is shown while work is in progress.
 * Subscribing to the wrapped stream starts an operation on the view, and completion or an error
 * ends it; the view counts operations and hides at zero. The view is either passed in or looked up
 * in DependencyManager, whose registrations outlive a single test, so the fixture clears them on
 * both sides.
 */
#include "src/frame/loader/loader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/core/scene.h"
#include "platform/engine/system/exceptions.h"
#include "platform/engine/system/log.h"
#include "src/frame/container/contract.h"
#include "src/frame/loader/dummy_loader_view.h"
#include "src/frame/loader/loader_view.h"

namespace Orvane::Base::Shared {
namespace {

using Delivery::LoaderView;
using Domain::DummyLoaderView;
using Domain::Loader;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class LoaderTest : public ::testing::Test {
 protected:
  // Clearing first matters for the test that expects a missing registration: a view left over from
  // elsewhere would make its lookup succeed.
  LoaderTest() {
    Utils::DependencyManager::Clear();
    loader = scene.CreateRoot("LoaderView").AddComponent<LoaderView>();
  }
  // Runs before the members are destroyed, so the registry lets go of the view while its scene
  // still exists.
  ~LoaderTest() override { Utils::DependencyManager::Clear(); }

  bool Visible() const { return loader->gameObject()->activeSelf(); }

  Engine::Scene scene;
  std::shared_ptr<LoaderView> loader;
};

TEST_F(LoaderTest, TheViewHidesItselfWhenCreated) { EXPECT_FALSE(Visible()); }

TEST_F(LoaderTest, OverlappingOperationsShareTheIndicatorUntilTheLastEnds) {
  Rx::Subject<int> first;
  Rx::Subject<int> second;
  Loader::ShowLoading<int>(first, loader).Subscribe([](int) {});
  EXPECT_TRUE(Visible());
  Loader::ShowLoading<int>(second, loader).Subscribe([](int) {}, [](std::exception_ptr) {});
  // The count goes from 2 to 1 here, so the view must stay; the error below takes it to 0.
  // Completion and failure both have to count down.
  first.OnCompleted();
  EXPECT_TRUE(Visible());
  second.OnError(std::make_exception_ptr(std::runtime_error("lost")));
  EXPECT_FALSE(Visible());
  EXPECT_EQ(loader->InProgress(), 0);
}

TEST_F(LoaderTest, EachSubscriptionCountsAsOneOperationAndValuesPassThrough) {
  Rx::Subject<int> source;
  // Wrapping alone starts nothing. The two subscriptions below make the count 2, although
  // ShowLoading was called once.
  auto wrapped = Loader::ShowLoading<int>(source, loader);
  std::vector<int> seen;
  wrapped.Subscribe([&](int value) { seen.push_back(value); });
  wrapped.Subscribe([&](int value) { seen.push_back(-value); });
  EXPECT_EQ(loader->InProgress(), 2);
  source.OnNext(7);
  source.OnCompleted();
  EXPECT_THAT(seen, ElementsAre(7, -7));
  EXPECT_EQ(loader->InProgress(), 0);
}

TEST_F(LoaderTest, ShowLoadingLetsTheErrorTravelOn) {
  Rx::Subject<int> source;
  std::exception_ptr received;
  // The wrapper watches the error to hide the view but must still hand it on to the subscriber.
  Loader::ShowLoading<int>(source, loader).Subscribe([](int) {}, [&](std::exception_ptr error) { received = error; });
  source.OnError(std::make_exception_ptr(std::runtime_error("no network")));
  EXPECT_TRUE(received);
  EXPECT_FALSE(Visible());
}

TEST_F(LoaderTest, WithoutALoaderTheRegisteredOneIsUsedAndAMissingRegistrationFails) {
  // The exception comes from the ShowLoading call itself, before anyone subscribes.
  EXPECT_THROW(Loader::ShowLoading(Rx::Return(1)), Utils::ContractAssertionException);
  // Registered under the interface, which is the type the lookup without a loader argument asks
  // for.
  Utils::DependencyManager::Register<Public::ILoaderView>(std::static_pointer_cast<Public::ILoaderView>(loader));
  Rx::Subject<int> source;
  Loader::ShowLoading<int>(source).Subscribe([](int) {});
  EXPECT_TRUE(Visible());
}

TEST_F(LoaderTest, HandledErrorsAreLoggedReportedByMessageAndSilenceTheStream) {
  Engine::LogCapture log;
  Rx::Subject<int> source;
  std::vector<std::string> reported;
  bool ended = false;
  // Unlike plain ShowLoading, this variant consumes the error: the handler gets its message, and
  // the subscriber sees neither an error nor a completion. Both of those callbacks set the same
  // flag, so either one would show up.
  Loader::ShowLoadingAndHandleErrors<int>(
      source, [&](const std::string& message) { reported.push_back(message); }, loader)
      .Subscribe([](int) {}, [&](std::exception_ptr) { ended = true; }, [&] { ended = true; });
  source.OnError(std::make_exception_ptr(Engine::InvalidOperationException("server said no")));
  EXPECT_THAT(reported, ElementsAre("server said no"));
  EXPECT_THAT(log.Messages(Engine::LogLevel::Error),
              ElementsAre("ShowLoadingAndHandleErrors: Calling error handler for Engine::InvalidOperationException: server said no"));
  EXPECT_FALSE(ended);
  EXPECT_FALSE(Visible());
}

TEST(DummyLoaderViewTest, AnnouncesItselfAndLeavesTheOperationAsItIs) {
  // Capture has to start before the dummy is created, because construction itself writes the
  // message checked below.
  Engine::LogCapture log;
  auto dummy = std::make_shared<DummyLoaderView>();
  EXPECT_THAT(log.Messages(Engine::LogLevel::Info),
              ElementsAre("[Info] No LoaderView object found. Creating DummyLoaderView for async rx operations."));
  std::vector<int> seen;
  bool completed = false;
  // The range delivers its values and completes inside Subscribe, so the results can be checked
  // straight away.
  Loader::ShowLoading(Rx::Range(1, 3), dummy).Subscribe([&](int value) { seen.push_back(value); }, [&] { completed = true; });
  EXPECT_THAT(seen, ElementsAre(1, 2, 3));
  EXPECT_TRUE(completed);
}

}  // namespace
}  // namespace Orvane::Base::Shared
