/*
 * Checks that clean-up actions run at the right moment and no more than once, for single
 * disposables, groups and the replaceable slot. Most tests let each action append a letter to a
 * string, so the final text shows which actions ran and in what order.
 */
#include "platform/reactive/disposable.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/reactive/composite_disposable.h"
#include "platform/reactive/serial_disposable.h"

namespace {

// The log is held by reference and must outlive the disposable; the name is copied.
std::shared_ptr<Rx::IDisposable> Logging(std::string& log, const std::string& name) {
  return Rx::Disposable::Create([&log, name] { log += name; });
}

TEST(Disposable, CreateRunsItsActionOnce) {
  std::string log;
  const auto disposable = Logging(log, "a");
  disposable->Dispose();
  disposable->Dispose();
  EXPECT_EQ(log, "a");
}

// The inner call arrives while the action is still running, so the disposable has to count as
// disposed before the action starts, or this would recurse.
TEST(Disposable, ActionMayDisposeItsOwnDisposableAgain) {
  int runs = 0;
  std::shared_ptr<Rx::IDisposable> self;
  self = Rx::Disposable::Create([&] {
    ++runs;
    self->Dispose();
  });
  self->Dispose();
  EXPECT_EQ(runs, 1);
}

TEST(CompositeDisposable, DisposesMembersInOrderOnce) {
  std::string log;
  Rx::CompositeDisposable group;
  group.Add(Logging(log, "a"));
  group.Add(Logging(log, "b"));
  // A null member is accepted and ignored.
  group.Add(nullptr);
  group.Dispose();
  group.Dispose();
  EXPECT_EQ(log, "ab");
  EXPECT_TRUE(group.IsDisposed());
}

TEST(CompositeDisposable, DisposesAtOnceWhatIsAddedAfterDisposal) {
  std::string log;
  Rx::CompositeDisposable group;
  group.Dispose();
  group.Add(Logging(log, "late"));
  EXPECT_EQ(log, "late");
}

// The exception reaches the caller only after the remaining members have been disposed, hence the
// "c" in the log.
TEST(CompositeDisposable, EndsEveryMemberWhenOneThrows) {
  std::string log;
  Rx::CompositeDisposable group;
  group.Add(Logging(log, "a"));
  group.Add(Rx::Disposable::Create([] { throw std::runtime_error("stuck"); }));
  group.Add(Logging(log, "c"));
  EXPECT_THROW(group.Dispose(), std::runtime_error);
  EXPECT_EQ(log, "ac");
}

// After its own disposal the slot keeps nothing: "c" is disposed as soon as it is set, and
// disposing again adds no second "c".
TEST(SerialDisposable, SettingDisposesThePreviousOne) {
  std::string log;
  Rx::SerialDisposable serial;
  serial.Set(Logging(log, "a"));
  serial.Set(Logging(log, "b"));
  EXPECT_EQ(log, "a");
  serial.Dispose();
  EXPECT_EQ(log, "ab");
  serial.Set(Logging(log, "c"));
  EXPECT_EQ(log, "abc");
  serial.Dispose();
  EXPECT_EQ(log, "abc");
}

TEST(Disposable, EmptyIsHarmless) {
  const auto empty = Rx::Disposable::Empty();
  empty->Dispose();
  empty->Dispose();
  // The same shared instance is handed out each time, so disposing it must not change it for
  // others.
  EXPECT_EQ(empty, Rx::Disposable::Empty());
}

}  // namespace
