/*
 * Checks the order in which Navigator hides, shows and logs views as screens and popups replace
 * each other. The sample views write each call into one shared journal and switch their own
 * objects on and off, so a test can compare the journal, the captured log and the object states.
 * The navigator remembers one current screen and one current popup: opening a screen hides both,
 * while opening a popup hides only the previous popup. InitializeViews has to come before the
 * first navigation.
 */
#include "src/frame/navigation/navigator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/core/component.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/core/scene.h"
#include "platform/engine/system/exceptions.h"
#include "platform/engine/system/log.h"

namespace Orvane::Base::Navigation::Sample {

class IHomeView : public virtual ISimpleScreen {};
// Has no Show without arguments, so it can't be opened the way an ISimpleScreen is. The caller
// passes OpenScreen an action that calls ShowWith; popups with a text work the same way.
class IBoardView : public virtual IScreen {
 public:
  virtual void ShowWith(const std::string& project) = 0;
};
class IMessagePopup : public virtual IPopup {
 public:
  virtual void ShowWith(const std::string& text) = 0;
};

// No view implements these.
class IUnknownScreen : public virtual ISimpleScreen {};
class IUnknownPopup : public virtual ISimplePopup {};

using Journal = std::vector<std::string>;

// Records every call; showing and hiding switch its own object, as real views do.
class RecordingView : public Engine::Component {
 public:
  // Keeps a reference, not a copy. The views of one fixture all append to the same journal, which
  // makes the order of calls across views visible.
  explicit RecordingView(Journal& journal) : journal_(journal) {}
  void Init() { Record("Init"); }
  void Hide() {
    Record("Hide");
    // The object goes off whether the navigator or a test makes the call, so a view can close
    // itself without the navigator knowing.
    gameObject()->SetActive(false);
  }

 protected:
  void Show(const std::string& call) {
    Record(call);
    gameObject()->SetActive(true);
  }
  // Entries use the object's name rather than its class, as in "HomeView.Show". Renaming an object
  // in AddViews therefore changes the expected journals.
  void Record(const std::string& call) { journal_.push_back(gameObject()->name() + "." + call); }

 private:
  Journal& journal_;
};

// RecordingView's Init and Hide are not virtual and don't implement the interface's functions of
// the same name. Without the forwarding overrides the class would stay abstract.
class HomeView final : public RecordingView, public IHomeView {
 public:
  using RecordingView::RecordingView;
  void Init() override { RecordingView::Init(); }
  void Hide() override { RecordingView::Hide(); }
  void Show() override { RecordingView::Show("Show"); }
};

class BoardView final : public RecordingView, public IBoardView {
 public:
  using RecordingView::RecordingView;
  void Init() override { RecordingView::Init(); }
  void Hide() override { RecordingView::Hide(); }
  // The argument becomes part of the entry, so "first" is recorded as "BoardView.ShowWith(first)"
  // and the tests can tell one opening from another.
  void ShowWith(const std::string& project) override { RecordingView::Show("ShowWith(" + project + ")"); }
};

class MessagePopup final : public RecordingView, public IMessagePopup {
 public:
  using RecordingView::RecordingView;
  void Init() override { RecordingView::Init(); }
  void Hide() override { RecordingView::Hide(); }
  void ShowWith(const std::string& text) override { RecordingView::Show("ShowWith(" + text + ")"); }
};

namespace {

using Engine::LogLevel;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The form in which the navigator logs a view: object name, then the full type name in brackets
// with dots instead of "::".
constexpr const char* Home = "HomeView (Orvane.Base.Navigation.Sample.HomeView)";
constexpr const char* Board = "BoardView (Orvane.Base.Navigation.Sample.BoardView)";
constexpr const char* Message = "MessagePopup (Orvane.Base.Navigation.Sample.MessagePopup)";
constexpr const char* NotInitialized =
    "[ERROR] Navigator: Not initialized! Call Navigator.InitializeViews() before starting navigation.";

class NavigatorTest : public ::testing::Test {
 protected:
  // The order of insertion matters. The tests reach the views by index: 0 is HomeView, 1 is the
  // group around BoardView and 2 is MessagePopup. InitializeViews also follows this order.
  Engine::GameObject& AddViews(Engine::GameObject& views) {
    views.AddChild("HomeView").AddComponent<HomeView>(journal);
    // One level deeper than the container's children.
    views.AddChild("boardGroup").AddChild("BoardView").AddComponent<BoardView>(journal);
    views.AddChild("MessagePopup").AddComponent<MessagePopup>(journal);
    return views;
  }

  // Drops the three Init entries, so a test's journal begins with its first navigation.
  Navigator& Initialized() {
    navigator.InitializeViews();
    journal.clear();
    return navigator;
  }

  void OpenBoard(const std::string& project) {
    navigator.OpenScreen<IBoardView>([project](IBoardView& view) { view.ShowWith(project); });
  }
  void OpenMessage(const std::string& text) {
    navigator.OpenPopup<IMessagePopup>([text](IMessagePopup& popup) { popup.ShowWith(text); });
  }

  Engine::LogCapture log;
  Engine::Scene scene;
  Journal journal;
  // Members are initialised in the order of declaration. AddViews needs the scene and the journal
  // above, and the navigator below needs a container that already holds its views, because its
  // constructor hides them.
  Engine::GameObject& container{AddViews(scene.CreateRoot("views"))};
  Navigator navigator{container};
};

TEST_F(NavigatorTest, ConstructionHidesOnlyTheContainersChildrenAndFindsNestedViews) {
  EXPECT_FALSE(container.Child(0)->activeSelf());
  EXPECT_FALSE(container.Child(1)->activeSelf());
  // Only direct children are switched off. BoardView keeps its own active flag and is out of sight
  // just because its group is off.
  EXPECT_TRUE(container.Child(1)->Child(0)->activeSelf());
  EXPECT_FALSE(container.Child(2)->activeSelf());
  // The constructor switches the objects off directly; calling Hide on the views would have left
  // entries here.
  EXPECT_THAT(journal, IsEmpty());

  navigator.InitializeViews();
  // BoardView is found inside its group, and inactive views are initialised too.
  EXPECT_THAT(journal, ElementsAre("HomeView.Init", "BoardView.Init", "MessagePopup.Init"));
}

TEST_F(NavigatorTest, ANavigationSequenceHidesWhatItReplacesAndLogsIt) {
  auto& nav = Initialized();
  nav.OpenScreen<IHomeView>();
  // Opening the current screen again is not skipped: it is hidden and shown once more.
  nav.OpenScreen<IHomeView>();
  OpenMessage("Delete project?");
  nav.DismissPopup();
  // No popup is left to hide, so this adds a log line with an empty name but no journal entry.
  nav.DismissPopup();
  OpenMessage("Close project?");
  OpenMessage("Sharing...");
  // Replaces a screen and a popup at once: HomeView is hidden first, then the popup, and only then
  // is the board shown.
  OpenBoard("first");

  EXPECT_THAT(journal, ElementsAre("HomeView.Show", "HomeView.Hide", "HomeView.Show", "MessagePopup.ShowWith(Delete project?)", "MessagePopup.Hide",
                                   "MessagePopup.ShowWith(Close project?)", "MessagePopup.Hide",
                                   "MessagePopup.ShowWith(Sharing...)", "HomeView.Hide", "MessagePopup.Hide",
                                   "BoardView.ShowWith(first)"));
  EXPECT_THAT(log.Messages(LogLevel::Info),
              ElementsAre("> Navigator: OpenScreen(Orvane.Base.Navigation.Sample.IHomeView) => screen to hide: , popup to hide: ",
                          std::string("> Navigator: OpenScreen(Orvane.Base.Navigation.Sample.IHomeView) => screen to hide: ") +
                              Home + ", popup to hide: ",
                          "> Navigator: OpenPopup(Orvane.Base.Navigation.Sample.IMessagePopup) => popup to hide: ",
                          std::string("> Navigator: DismissPopup() => popup to hide: ") + Message,
                          "> Navigator: DismissPopup() => popup to hide: ",
                          "> Navigator: OpenPopup(Orvane.Base.Navigation.Sample.IMessagePopup) => popup to hide: ",
                          std::string("> Navigator: OpenPopup(Orvane.Base.Navigation.Sample.IMessagePopup) => popup to hide: ") + Message,
                          std::string("> Navigator: OpenScreen(Orvane.Base.Navigation.Sample.IBoardView) => screen to hide: ") +
                              Home + ", popup to hide: " + Message));
  EXPECT_THAT(log.Messages(LogLevel::Error), IsEmpty());
  EXPECT_FALSE(container.Child(0)->activeSelf());
  EXPECT_FALSE(container.Child(2)->activeSelf());
  EXPECT_TRUE(container.Child(1)->Child(0)->activeSelf());
}

TEST_F(NavigatorTest, APopupThatClosedItselfIsHiddenAgainByTheNextNavigation) {
  Initialized();
  OpenBoard("first");
  OpenMessage("Page will be cleared");
  // Closes the popup behind the navigator's back, so the navigator still holds it as the current
  // one.
  container.Child(2)->GetComponent<MessagePopup>()->Hide();
  OpenBoard("first");

  // MessagePopup.Hide appears twice: once from the popup itself and once from the navigator, after
  // BoardView.Hide. A view's Hide must therefore bear being called while it is already hidden.
  EXPECT_THAT(journal, ElementsAre("BoardView.ShowWith(first)", "MessagePopup.ShowWith(Page will be cleared)",
                                   "MessagePopup.Hide", "BoardView.Hide", "MessagePopup.Hide",
                                   "BoardView.ShowWith(first)"));
  EXPECT_EQ(log.Messages(LogLevel::Info).back(),
            std::string("> Navigator: OpenScreen(Orvane.Base.Navigation.Sample.IBoardView) => screen to hide: ") + Board +
                ", popup to hide: " + Message);
}

TEST_F(NavigatorTest, OpeningBeforeInitialisingLogsTheErrorAndStillShows) {
  navigator.OpenScreen<IHomeView>();
  OpenMessage("early");
  navigator.DismissPopup();

  // Three calls give only two errors: OpenScreen and OpenPopup complain, DismissPopup does not.
  EXPECT_THAT(log.Messages(LogLevel::Error), ElementsAre(NotInitialized, NotInitialized));
  EXPECT_THAT(journal, ElementsAre("HomeView.Show", "MessagePopup.ShowWith(early)", "MessagePopup.Hide"));
}

// Opening hides the old views before it looks for the new one, so a failed lookup leaves nothing
// on show. The popup is forgotten at that point, but the current screen is replaced only on
// success. HomeView is therefore hidden a second time when the board opens.
TEST_F(NavigatorTest, AMissingViewIsAnErrorAfterTheOldViewsWereHidden) {
  auto& nav = Initialized();
  nav.OpenScreen<IHomeView>();
  OpenMessage("hello");

  // Written out instead of EXPECT_THROW because the message, which must name the requested type,
  // is checked as well.
  try {
    nav.OpenScreen<IUnknownScreen>();
    FAIL() << "opened a screen that does not exist";
  } catch (const Engine::Exception& error) {
    EXPECT_EQ(error.Message(),
              "Can't find a reference for screen of type Orvane.Base.Navigation.Sample.IUnknownScreen");
  }
  // Leaves no entry in the journal, since the failed OpenScreen has already hidden and dropped the
  // popup.
  EXPECT_THROW(nav.OpenPopup<IUnknownPopup>(), Engine::Exception);
  OpenBoard("next");

  EXPECT_THAT(journal, ElementsAre("HomeView.Show", "MessagePopup.ShowWith(hello)", "HomeView.Hide", "MessagePopup.Hide",
                                   "HomeView.Hide", "BoardView.ShowWith(next)"));
  // The old screen is still the current one; the popup was forgotten.
  EXPECT_EQ(log.Messages(LogLevel::Info).back(),
            std::string("> Navigator: OpenScreen(Orvane.Base.Navigation.Sample.IBoardView) => screen to hide: ") + Home +
                ", popup to hide: ");
}

}  // namespace
}  // namespace Orvane::Base::Navigation::Sample
