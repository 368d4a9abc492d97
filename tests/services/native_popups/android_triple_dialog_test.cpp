/*
 * Tests the scene object that shows a three-button Android dialog and turns the native side's text
 * answer into a TripleDialogResponse. Create places the object in the fixture's scene, shows the
 * dialog and takes the callback. OnTripleDialogCallBack then receives the answer, calls back if it
 * maps to a response, and has the object removed when the scene's destroy queue is processed.
 */
#include "src/services/native_popups/android_triple_dialog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/scene.h"
#include "platform/engine/system/log.h"
#include "platform/sdk/android_bridge/recording_java_bridge.h"

namespace Orvane::Base::NativePopups {
namespace {

using ::testing::ElementsAre;

class AndroidTripleDialogTest : public ::testing::Test {
 protected:
  std::shared_ptr<AndroidTripleDialog> Create() {
    return AndroidTripleDialog::Create(scene, "Title", "Message", "Rate", "Later", "No",
                                       [this](TripleDialogResponse response) { responses.push_back(response); });
  }

  // Runs the posted work first, since the plugin's methods are recorded only then. The prefix ends
  // in a dot and so leaves out the "new ..." and activity steps.
  std::vector<std::string> NativeCalls() {
    bridge->RunUiThread();
    std::vector<std::string> calls;
    for (const auto& step : bridge->steps)
      if (step.starts_with("com.orvane.nativepopups.PopupManager.")) calls.push_back(step);
    return calls;
  }

  Engine::LogCapture log;
  Engine::Scene scene;
  std::shared_ptr<Sdk::AndroidBridge::RecordingJavaBridge> bridge = std::make_shared<Sdk::AndroidBridge::RecordingJavaBridge>();
  Sdk::ScopedInstance<Sdk::AndroidBridge::IJavaBridge> inPlace{Sdk::AndroidBridge::SharedBridge(), bridge};
  std::vector<TripleDialogResponse> responses;
};

TEST_F(AndroidTripleDialogTest, CreatingShowsTheDialogOnItsOwnObjectAndInitShowsItAgain) {
  const auto dialog = Create();
  EXPECT_EQ(dialog->gameObject()->name(), "AndroidTripleDialog");
  // Create has already shown the dialog once, so this second request makes two identical native
  // calls.
  dialog->Init();
  const std::string call = "com.orvane.nativepopups.PopupManager.ShowTripleDialog(Title, Message, Rate, Later, No)";
  EXPECT_THAT(NativeCalls(), ElementsAre(call, call));
}

TEST_F(AndroidTripleDialogTest, TheAnswerCallsBackAtMostOnceAndRemovesTheObject) {
  struct Case {
    const char* answer;
    std::optional<TripleDialogResponse> response;
    bool warns;
  };
  // Three outcomes: 0 to 2 map to a response, with surrounding white space ignored; 5 and -1 are
  // read as numbers but match no response and pass silently; the rest give one warning. 40000 is
  // all digits, yet it warns like "abc" does.
  const Case cases[] = {
      {"0", TripleDialogResponse::Positive, false}, {"1", TripleDialogResponse::Neutral, false},
      {"2", TripleDialogResponse::Negative, false}, {" 2\n", TripleDialogResponse::Negative, false},
      {"5", std::nullopt, false},                   {"-1", std::nullopt, false},
      {"abc", std::nullopt, true},                  {"40000", std::nullopt, true},
      {"", std::nullopt, true},                     {"+-1", std::nullopt, true},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.answer);
    responses.clear();
    log.Clear();
    const auto dialog = Create();
    dialog->OnTripleDialogCallBack(entry.answer);
    // Comparing the whole list also catches a second callback for the same answer.
    EXPECT_EQ(responses, entry.response ? std::vector{*entry.response} : std::vector<TripleDialogResponse>{});
    EXPECT_EQ(log.Messages(Engine::LogLevel::Warning).size(), entry.warns ? 1u : 0u);
    // Removal is deferred, so the scene is checked after the queue has run. It also leaves the
    // scene empty for the next case.
    scene.ProcessDestroyQueue();
    EXPECT_TRUE(scene.roots().empty());
  }
}

}  // namespace
}  // namespace Orvane::Base::NativePopups
