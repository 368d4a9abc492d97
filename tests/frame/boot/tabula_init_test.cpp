/*
 * Checks the two stages of booting: modules run in list order as soon as the `TabulaInit`
 * component is added, and the first screen opens once a frame has started the scene. `Sequence`
 * builds modules that append their names to a shared journal, `Boot` adds the component, and
 * stepping a frame triggers the start. A module that throws ends the sequence, and the journal
 * shows how far it came.
 */
#include "src/frame/boot/tabula_init.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/scene.h"
#include "platform/engine/system/log.h"
#include "src/frame/container/dependency_manager.h"
#include "src/frame/navigation/navigator.h"
#include "tests/support/frame_stepper.h"

namespace Tabula {
namespace {

using Orvane::Base::Navigation::Navigator;
using Orvane::Utils::DependencyManager;
using ::testing::ElementsAre;

// A sequence of named modules that write down what ran; the one named `failing` throws.
class TabulaInitTest : public ::testing::Test {
 protected:
  TabulaInitTest() { DependencyManager::Clear(); }
  ~TabulaInitTest() override {
    // The scene's objects go first, while the journal that the boot callbacks write to through
    // `this` is still alive.
    scene().DestroyAll();
    DependencyManager::Clear();
  }

  Engine::Scene& scene() { return frames.application().scene(); }

  BootSequence Sequence(const std::vector<std::string>& names, const std::string& failing = "") {
    BootSequence sequence;
    for (const auto& name : names) {
      // `name` and `failing` are captured by value because the callbacks run after this function
      // has returned. The throw precedes the journal entry, so a failed module leaves no name
      // behind.
      sequence.modules.push_back([this, name, failing](const BootScene& boot) {
        if (name == failing) throw std::runtime_error(name + " failed");
        // Opening the first screen takes a `Navigator`, so this module registers a real one built
        // on the views container.
        if (name == "navigation")
          DependencyManager::Register<Navigator>(std::make_shared<Navigator>(boot.viewsContainer));
        journal.push_back(name);
      });
    }
    sequence.openFirstScreen = [this](Navigator&) { journal.push_back("first screen"); };
    return sequence;
  }

  std::shared_ptr<TabulaInit> Boot(BootSequence sequence) {
    auto& views = scene().CreateRoot("views");
    return scene().CreateRoot("TabulaInit").AddComponent<TabulaInit>(views, std::move(sequence));
  }

  Orvane::Testing::FrameStepper frames;
  Engine::LogCapture log;
  std::vector<std::string> journal;
};

TEST_F(TabulaInitTest, ModulesRunInTheirOrderWhenCreatedAndTheFirstScreenOpensWhenTheSceneStarts) {
  const auto init = Boot(Sequence({"core", "navigation", "landing"}));
  EXPECT_THAT(journal, ElementsAre("core", "navigation", "landing"));
  EXPECT_EQ(init->BootFailure(), std::nullopt);

  frames.Frames(1);
  EXPECT_THAT(journal, ElementsAre("core", "navigation", "landing", "first screen"));
}

// `ads` is third of four, so the journal stops after two names and `landing` is missing. The
// exception does not leave `Boot`: its text is kept in `BootFailure()` and logged once as an
// error, and the later frame adds no "first screen".
TEST_F(TabulaInitTest, AFailingModuleStopsTheLaterOnesAndTheSceneStartOpensNothing) {
  const auto init = Boot(Sequence({"core", "navigation", "ads", "landing"}, "ads"));
  frames.Frames(1);

  EXPECT_THAT(journal, ElementsAre("core", "navigation"));
  EXPECT_EQ(init->BootFailure(), "ads failed");
  EXPECT_THAT(log.Messages(Engine::LogLevel::Error), ElementsAre("ads failed"));
}

}  // namespace
}  // namespace Tabula
