/*
 * Exercises the popup through its public calls and its buttons' click events, and checks what is
 * visible and in which order things happened. A recording ad shower, found through the global
 * DependencyManager, and the button actions write to one shared journal, so banner calls and
 * actions can be compared as a single sequence. The fixture registers the recorder before it
 * builds and initialises the popup.
 */
#include "src/landing/widgets/info_popup_view.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/scene.h"
#include "platform/engine/system/exceptions.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/text.h"
#include "platform/reactive/factories.h"
#include "src/frame/container/dependency_manager.h"

namespace Tabula::InfoPopup::Delivery {
namespace {

using Orvane::Base::Ads::Public::IAdShower;
using Orvane::Utils::DependencyManager;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Journal = std::vector<std::string>;

// Only the banner calls are recorded. The other methods do nothing or report that no ad is shown,
// and the observable never fires.
class RecordingAdShower final : public IAdShower {
 public:
  explicit RecordingAdShower(Journal& journal) : journal_(journal) {}
  Rx::Observable<Rx::Unit> OnAppOpenAdClosed() override { return Rx::Never<Rx::Unit>(); }
  void ShowBanner() override { journal_.push_back("ShowBanner"); }
  void HideBanner() override { journal_.push_back("HideBanner"); }
  bool WouldShowInterstitial(bool) override { return false; }
  bool TryToShowInterstitial(std::function<void()>, std::string) override { return false; }
  void TryToShowRewardedVideo(std::function<void()>, std::string) override {}
  void TryToShowAppOpenAd(float) override {}
  void StopTryingToShowAppOpenAd() override {}

 private:
  Journal& journal_;
};

class InfoPopupViewTest : public ::testing::Test {
 protected:
  InfoPopupViewTest() {
    // The registry outlives a single test, so it is emptied on both sides: here of what others
    // registered, and in the destructor of the recorder, which refers to this fixture's journal.
    DependencyManager::Clear();
    DependencyManager::Register<IAdShower>(std::make_shared<RecordingAdShower>(journal));
    auto& root = scene.CreateRoot("InfoPopupView");
    text = root.AddChild("contentText").AddComponent<Engine::UI::Text>();
    ok = root.AddChild("okButton").AddComponent<Engine::UI::Button>();
    cancel = root.AddChild("cancelButton").AddComponent<Engine::UI::Button>();
    popup = root.AddComponent<InfoPopupView>(text, ok, cancel);
    popup->Init();
  }
  ~InfoPopupViewTest() override { DependencyManager::Clear(); }

  std::function<void()> Record(const std::string& call) {
    // The name is captured by value because the action runs later, when the caller's temporary
    // string is gone.
    return [this, call] { journal.push_back(call); };
  }
  bool Visible() const { return popup->gameObject()->activeSelf(); }
  bool CancelVisible() const { return cancel->gameObject()->activeSelf(); }

  // Declared first and so destroyed last, after the popup and the recorder's other users in this
  // fixture.
  Journal journal;
  Engine::Scene scene;
  std::shared_ptr<Engine::UI::Text> text;
  std::shared_ptr<Engine::UI::Button> ok;
  std::shared_ptr<Engine::UI::Button> cancel;
  std::shared_ptr<InfoPopupView> popup;
};

TEST_F(InfoPopupViewTest, ItStartsHiddenWithoutTouchingTheBanner) {
  EXPECT_FALSE(Visible());
  // Init hides the popup without a HideBanner call, unlike Hide, which makes that call even when
  // the popup is already hidden.
  EXPECT_THAT(journal, IsEmpty());
}

TEST_F(InfoPopupViewTest, EitherButtonRunsItsActionThenClosesThePopupAndTheBanner) {
  struct Case {
    bool pressOk;
    const char* expectedAction;
  };
  for (const Case& click : {Case{true, "ok"}, Case{false, "cancel"}}) {
    SCOPED_TRACE(click.expectedAction);
    // Both rounds share one popup, so the journal is emptied to keep the first round's calls out
    // of the second.
    journal.clear();
    popup->ShowWith("Delete project?", Record("ok"), true, Record("cancel"));
    EXPECT_TRUE(Visible());
    EXPECT_TRUE(CancelVisible());
    EXPECT_EQ(text->text(), "Delete project?");

    (click.pressOk ? ok : cancel)->onClick.Raise();
    EXPECT_FALSE(Visible());
    // The action runs while the banner is still up; HideBanner comes after it.
    EXPECT_THAT(journal, ElementsAre("ShowBanner", click.expectedAction, "HideBanner"));
  }
}

TEST_F(InfoPopupViewTest, WithoutCancelTheButtonIsHiddenAndWithoutACancelActionItOnlyCloses) {
  popup->ShowWith("Sharing...", Record("ok"), false);
  EXPECT_FALSE(CancelVisible());

  // Shown again while still open: the cancel button returns and ShowBanner is called a second
  // time, with no HideBanner in between.
  popup->ShowWith("Close project?", Record("ok"), true);
  EXPECT_TRUE(CancelVisible());
  cancel->onClick.Raise();
  EXPECT_FALSE(Visible());
  EXPECT_THAT(journal, ElementsAre("ShowBanner", "ShowBanner", "HideBanner"));
}

TEST_F(InfoPopupViewTest, HidingAHiddenPopupIsHarmlessAndHidesTheBannerAgain) {
  popup->ShowWith("Page will be cleared", Record("ok"), true);
  ok->onClick.Raise();
  popup->Hide();
  EXPECT_FALSE(Visible());
  EXPECT_THAT(journal, ElementsAre("ShowBanner", "ok", "HideBanner", "HideBanner"));
}

TEST_F(InfoPopupViewTest, AnActionThatShowsThePopupAgainKeepsTheNewShowingOpen) {
  // The first OK action opens the popup again from inside the click that would normally close it.
  popup->ShowWith("Close project?", [this] { popup->ShowWith("Sharing...", Record("second ok"), false); }, true);
  ok->onClick.Raise();
  EXPECT_TRUE(Visible());
  EXPECT_EQ(text->text(), "Sharing...");
  // No HideBanner here: closing after the first action would have hidden the new message at once.
  EXPECT_THAT(journal, ElementsAre("ShowBanner", "ShowBanner"));

  // The second click runs the action given to the second showing, and since that one shows nothing
  // new, the popup closes as usual.
  ok->onClick.Raise();
  EXPECT_FALSE(Visible());
  EXPECT_THAT(journal, ElementsAre("ShowBanner", "ShowBanner", "second ok", "HideBanner"));
}

TEST_F(InfoPopupViewTest, AnOkActionIsRequired) {
  // Caught by hand rather than with EXPECT_THROW, because the name of the offending parameter is
  // checked too.
  try {
    popup->ShowWith("Delete project?", {}, true, Record("cancel"));
    FAIL() << "shown without an OK action";
  } catch (const Engine::ArgumentException& error) {
    EXPECT_EQ(error.ParamName(), "onOk");
  }
  // The missing action is refused before the popup becomes visible, so no half-prepared message is
  // left on screen.
  EXPECT_FALSE(Visible());
}

}  // namespace
}  // namespace Tabula::InfoPopup::Delivery
