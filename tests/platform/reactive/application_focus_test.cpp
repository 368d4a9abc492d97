/*
 * Checks that raised focus changes reach those subscribed at that moment, in order.
 */
#include "platform/reactive/application_focus.h"

#include <gtest/gtest.h>

#include "tests/platform/reactive/recorder.h"

namespace {

// The second true arrives as well, so repeats are not filtered. The late subscriber gets no replay
// of the earlier false.
TEST(ApplicationFocus, StreamsEveryChangeToCurrentSubscribers) {
  ReactiveTesting::Recorder<bool> early;
  ReactiveTesting::Recorder<bool> late;
  const auto first = Rx::EveryApplicationFocus().Subscribe(early.Observer());
  Rx::ApplicationFocus::Raise(false);
  const auto second = Rx::EveryApplicationFocus().Subscribe(late.Observer());
  Rx::ApplicationFocus::Raise(true);
  Rx::ApplicationFocus::Raise(true);
  first->Dispose();
  Rx::ApplicationFocus::Raise(false);
  second->Dispose();
  EXPECT_EQ(early.Marbles(), "false true true");
  EXPECT_EQ(late.Marbles(), "true true false");
}

}  // namespace
