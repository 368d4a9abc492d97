// Delays started by components count from the frame that started them, whichever phase that was.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/engine/core/application.h"
#include "platform/engine/core/clock.h"
#include "platform/engine/core/component.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/core/time.h"
#include "platform/reactive/rx.h"

namespace Engine {
namespace {

using Ticks = Rx::Observable<std::int64_t>;

// The component handles the first two phases, while the test itself subscribes for BetweenFrames.
enum class Phase { Update, LateUpdate, BetweenFrames };

// Notes the frame of a stream's first value.
std::shared_ptr<Rx::IDisposable> NoteFirst(const Ticks& delay, std::int64_t& firedAt) {
  // Firing is noted through the reference. A negative value means that nothing has fired yet, so
  // later values of a repeating stream leave the first frame number in place.
  return delay.Subscribe([&firedAt](std::int64_t) {
    if (firedAt < 0) firedAt = Time::frameCount();
  });
}

// Starts a delay in one phase of a chosen frame.
class DelayStarter final : public Component {
 public:
  DelayStarter(Phase phase, std::int64_t frame, Ticks delay, std::int64_t& firedAt)
      : phase_(phase), frame_(frame), delay_(std::move(delay)), firedAt_(firedAt) {}
  // Ends the subscription with the component, since the stream would otherwise keep a callback
  // that writes through the reference. It is empty if the chosen phase and frame never came.
  ~DelayStarter() override {
    if (subscription_) subscription_->Dispose();
  }

 protected:
  void Update() override { StartIn(Phase::Update); }
  void LateUpdate() override { StartIn(Phase::LateUpdate); }

 private:
  void StartIn(Phase phase) {
    // Subscribing is what starts the delay. The stream itself was made before the first frame, so
    // the expected frame is only right if time counts from here.
    if (phase == phase_ && Time::frameCount() == frame_) subscription_ = NoteFirst(delay_, firedAt_);
  }

  Phase phase_;
  std::int64_t frame_;
  Ticks delay_;
  std::int64_t& firedAt_;
  std::shared_ptr<Rx::IDisposable> subscription_;
};

TEST(FrameDelaysTest, ADelayStartedInAFrameFiresTheFramesItLastsAfterIt) {
  // Frame 13 at 13/60 s: 13/60 + 1 comes out a rounding step above 73/60.
  constexpr std::int64_t StartFrame = 13;
  // A named way to make a delay and the number of frames it must last, at 60 frames a second: half
  // a second is 30 frames. Skip(2) drops the values of the first two frames, so the third one
  // counts.
  struct Delay {
    std::string name;
    std::function<Ticks()> make;
    std::int64_t frames;
  };
  const Delay delays[] = {
      {"no time", [] { return Rx::Timer(0.0); }, 1},
      {"one frame's time", [] { return Rx::Timer(1.0 / 60.0); }, 1},
      {"half a second", [] { return Rx::Timer(0.5); }, 30},
      {"one second", [] { return Rx::Timer(1.0); }, 60},
      {"a second, ticking", [] { return Rx::Interval(1.0); }, 60},
      {"the next frame", [] { return Rx::EveryUpdate(); }, 1},
      {"three frames", [] { return Rx::EveryUpdate() | Rx::Skip(2); }, 3},
  };
  const std::pair<const char*, Phase> phases[] = {
      {"update", Phase::Update}, {"late update", Phase::LateUpdate}, {"time between frames", Phase::BetweenFrames}};
  for (const auto& delay : delays) {
    for (const auto& [where, phase] : phases) {
      SCOPED_TRACE(delay.name + ", started in the " + where + " of frame 13");
      Application application(std::make_unique<VirtualClock>());
      std::int64_t firedAt = -1;
      application.scene().CreateRoot("starter").AddComponent<DelayStarter>(phase, StartFrame, delay.make(), firedAt);
      application.StartScene();
      // Runs up to and including frame 13. The component has then started its delay, or the test
      // subscribes now, before frame 14.
      application.RunFrames(static_cast<int>(StartFrame));
      std::shared_ptr<Rx::IDisposable> betweenFrames;
      if (phase == Phase::BetweenFrames) betweenFrames = NoteFirst(delay.make(), firedAt);
      // Two extra frames let a delay that fires slightly late show its actual frame number instead
      // of -1.
      application.RunFrames(static_cast<int>(delay.frames) + 2);
      if (betweenFrames) betweenFrames->Dispose();
      // Half a second from frame 13 must fire in frame 43, whichever phase started it.
      EXPECT_EQ(firedAt, StartFrame + delay.frames);
    }
  }
}

}  // namespace
}  // namespace Engine
