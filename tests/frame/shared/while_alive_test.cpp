/*
 * Checks WhileAlive, which wraps a handler so that it runs with its owner only while that owner
 * lives. The wrapper must not keep the owner alive, and for engine components being destroyed
 * counts as the end even if someone still holds a pointer.
 */
#include "src/frame/shared/while_alive.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/scene.h"

namespace {

using Orvane::Base::Shared::Infrastructure::WhileAlive;
using ::testing::ElementsAre;

struct Owner : std::enable_shared_from_this<Owner> {
  std::vector<std::string> heard;
};

struct Widget final : Engine::Component {
  std::vector<std::string> heard;
};

std::function<void(const std::string&)> Hearing(auto& owner) {
  // The handler receives its owner as an argument instead of capturing it, so the wrapper alone
  // decides whether the owner may still be used.
  return WhileAlive(owner, [](auto& self, const std::string& word) { self.heard.push_back(word); });
}

TEST(WhileAliveTest, RunsWithItsOwnerWhileHeldAndNeitherRunsNorKeepsItAliveOnceLetGo) {
  auto owner = std::make_shared<Owner>();
  const auto hear = Hearing(*owner);
  hear("first");
  EXPECT_THAT(owner->heard, ElementsAre("first"));

  const std::weak_ptr<Owner> watched = owner;
  owner.reset();
  EXPECT_TRUE(watched.expired());
  // No list is left to inspect; the call just has to return without touching the owner.
  hear("late");
}

TEST(WhileAliveTest, ForAComponentDestroyedButStillHeldItDoesNothing) {
  Engine::Scene scene;
  const auto widget = scene.CreateRoot("root").AddComponent<Widget>();
  const auto hear = Hearing(*widget);
  hear("live");
  EXPECT_THAT(widget->heard, ElementsAre("live"));

  scene.Destroy(*widget);
  hear("queued");  // destruction waits for the end of the frame
  scene.ProcessDestroyQueue();
  // The test's own pointer still keeps the widget's memory, so a weak pointer alone would let this
  // call through. The wrapper must also notice that the component was destroyed.
  hear("destroyed");
  EXPECT_THAT(widget->heard, ElementsAre("live", "queued"));
}

}  // namespace
