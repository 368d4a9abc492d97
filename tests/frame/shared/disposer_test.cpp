/*
 * Covers two separate Disposer classes that collect subscriptions and end them together, in the
 * order they were added. After a successful Dispose the list is empty and can be filled again;
 * after an exception it is kept, so Dispose can be repeated.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/reactive/disposable.h"
#include "src/frame/shared/disposer.h"
#include "src/rx/disposer.h"

namespace {

using ::testing::ElementsAre;

// The name is copied but the journal is held by reference, so it has to outlive the subscription.
std::shared_ptr<Rx::IDisposable> Noting(std::vector<std::string>& journal, std::string name) {
  return Rx::Disposable::Create([&journal, name] { journal.push_back(name); });
}

TEST(DisposerTest, EndsEverySubscriptionOnceInTheOrderOfAddition) {
  std::vector<std::string> journal;
  auto disposer = Orvane::Utils::RxUtils::Disposer::Create();
  // Add can be chained, and a null subscription is accepted and ignored.
  disposer->Add(Noting(journal, "a")).Add(nullptr).Add(Noting(journal, "b"));
  disposer->Dispose();
  disposer->Dispose();
  EXPECT_THAT(journal, ElementsAre("a", "b"));

  disposer->Add(Noting(journal, "c"));
  disposer->Dispose();
  EXPECT_THAT(journal, ElementsAre("a", "b", "c"));
}

TEST(DisposerTest, AFailingSubscriptionStopsTheWalkAndKeepsTheList) {
  std::vector<std::string> journal;
  bool fail = true;
  Orvane::Base::Shared::Infrastructure::Disposer disposer;
  disposer.Add(Noting(journal, "a"));
  // Reads the flag when disposed, not when added, so the same subscription fails first and
  // succeeds later.
  disposer.Add(Rx::Disposable::Create([&] {
    if (fail) throw std::runtime_error("cannot end");
  }));
  disposer.Add(Noting(journal, "c"));
  EXPECT_THROW(disposer.Dispose(), std::runtime_error);
  EXPECT_THAT(journal, ElementsAre("a"));

  fail = false;
  disposer.Dispose();
  // "a" was already ended; disposing a subscription twice is harmless.
  EXPECT_THAT(journal, ElementsAre("a", "c"));
}

}  // namespace
