#include "src/landing/presentation/projects_widget_presenter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/system/log.h"
#include "tests/landing/presentation/screens_stand_in.h"
#include "tests/landing/project_store.h"
#include "tests/services/metrics/recording_metrics_service.h"
#include "tests/support/store_failures.h"

namespace Tabula::Landing::Presentation {
namespace {

using Core::ProjectData;
using Orvane::Base::Metrics::Public::MetricProperties;
using Orvane::Base::Metrics::Testing::MetricCall;
using Orvane::Base::Metrics::Testing::RecordingMetricsService;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// What the presenter told the list, as lines: "ShowItems(a, b)" with the names, and the like.
class FakeProjectsWidget final : public IProjectsWidget {
 public:
  // The accessors hand out the public members below, so a test raises the very events the
  // presenter listens to.
  Engine::Event<>& OnShow() override { return show; }
  Engine::Event<>& OnHide() override { return hide; }
  ProjectEvent& OnOpenProject() override { return openProject; }
  ProjectEvent& OnDeleteProject() override { return deleteProject; }
  void AddItems(const std::vector<std::shared_ptr<ProjectData>>& added) override {
    std::string line = "AddItems(";
    // The first project is recognised by its pointer and gets no separator: "a" and "b" give
    // "AddItems(a, b)".
    for (const auto& project : added) line += (project == added.front() ? "" : ", ") + project->ProjectName();
    calls.push_back(line + ")");
    // Adds to the items already held, where ShowItems replaces them. The items thus stay what a
    // real list would be showing.
    items.insert(items.end(), added.begin(), added.end());
  }
  void ClearList() override {
    calls.push_back("ClearList");
    items.clear();
  }
  void ShowItems(const std::vector<std::shared_ptr<ProjectData>>& shown) override {
    std::string line = "ShowItems(";
    for (const auto& project : shown) line += (project == shown.front() ? "" : ", ") + project->ProjectName();
    calls.push_back(line + ")");
    // Keeps the very objects the presenter passed, so that tests can raise events with them as a
    // tile would.
    items = shown;
  }

  Engine::Event<> show;
  Engine::Event<> hide;
  ProjectEvent openProject;
  ProjectEvent deleteProject;
  std::vector<std::string> calls;
  std::vector<std::shared_ptr<ProjectData>> items;
};

class ProjectsWidgetPresenterTest : public ::testing::Test {
 protected:
  // The list shown once, and what that did forgotten.
  void ShowWith(const std::vector<std::string>& names) {
    // Stored before the event, because the presenter reads the store when the list shows. Only the
    // calls are cleared afterwards: the items stay for the test to use.
    store.Add(names);
    widget.show.Raise();
    widget.calls.clear();
  }

  Engine::LogCapture log;
  Testing::ProjectStore store;
  Testing::Screens screens;
  FakeProjectsWidget widget;
  std::shared_ptr<RecordingMetricsService> metrics = std::make_shared<RecordingMetricsService>();
  // Declared last and so destroyed first, since it is built on the widget, navigator and store
  // above. Construction alone connects it to the widget: the fixture calls nothing else on it.
  std::shared_ptr<ProjectsWidgetPresenter> presenter = std::make_shared<ProjectsWidgetPresenter>(
      widget, screens.navigator, store.service, std::make_shared<Metrics::TabulaMetrics>(metrics));
};

TEST_F(ProjectsWidgetPresenterTest, EveryShowingRebuildsTheListFromTheStoreInIndexOrder) {
  // The first showing meets an empty store and still passes an empty list on. The second must pick
  // up the projects added in between, so nothing may be remembered from the first.
  widget.show.Raise();
  store.Add({"a", "b", "c"});
  widget.show.Raise();
  EXPECT_THAT(widget.calls, ElementsAre("ShowItems()", "ShowItems(a, b, c)"));
  for (int index = 0; index < 3; ++index)
    EXPECT_EQ(widget.items[static_cast<std::size_t>(index)]->ProjectIndex(), index);
  EXPECT_THAT(metrics->calls, IsEmpty());
}

TEST_F(ProjectsWidgetPresenterTest, OpeningATileShowsTheBoardWithThatProject) {
  ShowWith({"a", "b"});
  widget.openProject.Raise(widget.items[1]);
  ASSERT_EQ(screens.board->shownWith.size(), 1u);
  // The board receives the same object the tile held, not another copy read from the store.
  EXPECT_EQ(screens.board->shownWith.front().Value(), widget.items[1]);
  EXPECT_TRUE(screens.board->gameObject()->activeSelf());
}

TEST_F(ProjectsWidgetPresenterTest, AConfirmedDeletionRemovesTheProjectRefreshesAndCountsWhatIsLeft) {
  // Deleting index 1 of three leaves "a" and "c" and reports the count "2". Deleting the only
  // project passes an empty list and reports "0".
  const struct {
    std::vector<std::string> stored;
    std::size_t deleted;
    std::vector<std::string> left;
    std::string shownItems;
  } cases[] = {{{"a", "b", "c"}, 1, {"a", "c"}, "ShowItems(a, c)"}, {{"only"}, 0, {}, "ShowItems()"}};
  for (const auto& c : cases) {
    while (store.service->Count() > 0) store.service->Delete(*store.service->Get(0));
    ShowWith(c.stored);
    // The metrics object lives through both cases, so the previous case's event has to go.
    metrics->calls.clear();

    widget.deleteProject.Raise(widget.items[c.deleted]);
    EXPECT_EQ(screens.popup->text, "Delete project?");
    EXPECT_TRUE(screens.popup->showCancel);
    EXPECT_EQ(store.Names(), c.stored) << "nothing goes before the answer";

    // Plays the press on OK. Up to here the store is unchanged: the deletion hangs on this
    // callback.
    screens.popup->onOk();
    EXPECT_EQ(store.Names(), c.left);
    EXPECT_THAT(widget.calls, ElementsAre(c.shownItems));
    // "c" was at index 2 and must now say 1. A list that kept the old objects would open or delete
    // the wrong record next.
    for (std::size_t index = 0; index < widget.items.size(); ++index)
      EXPECT_EQ(widget.items[index]->ProjectIndex(), static_cast<int>(index)) << "later records moved down";
    EXPECT_EQ(metrics->calls,
              (std::vector<MetricCall>{
                  {"LogEvent", {"delete_project"}, MetricProperties{{"count", std::to_string(c.left.size())}}}}));
  }
}

TEST_F(ProjectsWidgetPresenterTest, ADeletionTheStoreRefusesKeepsTheListAndSaysWhyAndASecondTryDeletesOne) {
  ShowWith({"a", "b", "c"});
  widget.deleteProject.Raise(widget.items[1]);
  {
    // The lock lasts to the end of this block, so the first answer meets a busy store and the
    // second try further down does not.
    Orvane::Testing::HeldWriteLock otherProgram(store.Path() / Engine::Preferences::FileName);
    screens.popup->onOk();
  }
  // The reason comes in the same popup, now without a cancel button, as there is nothing left to
  // choose.
  EXPECT_EQ(screens.popup->text, "Could not delete the drawing: another program is using the store");
  EXPECT_FALSE(screens.popup->showCancel);
  EXPECT_EQ(store.Names(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_THAT(widget.calls, IsEmpty()) << "the tiles stay as they are";
  EXPECT_THAT(metrics->calls, IsEmpty());

  // The item from before the failure is used again: the list was not refreshed, and its indices
  // still fit the store.
  widget.deleteProject.Raise(widget.items[1]);
  screens.popup->onOk();
  // Just "b" is gone, so the refused deletion was not kept and carried out together with the
  // second.
  EXPECT_EQ(store.Names(), (std::vector<std::string>{"a", "c"}));
  EXPECT_THAT(widget.calls, ElementsAre("ShowItems(a, c)"));
}

TEST_F(ProjectsWidgetPresenterTest, ACancelledDeletionOnlyReportsTheUnchangedCount) {
  ShowWith({"a", "b", "c"});
  widget.deleteProject.Raise(widget.items[0]);
  // The cancel answer has its own callback. It reports the count of 3 and neither touches the
  // store nor refreshes the list.
  screens.popup->onCancel();
  EXPECT_EQ(store.Names(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_THAT(widget.calls, IsEmpty());
  EXPECT_EQ(metrics->calls,
            (std::vector<MetricCall>{{"LogEvent", {"delete_project_aborted"}, MetricProperties{{"count", "3"}}}}));
}

TEST_F(ProjectsWidgetPresenterTest, AnAnswerAfterThePresenterIsGoneDoesNothing) {
  ShowWith({"a"});
  widget.deleteProject.Raise(widget.items[0]);
  // The fixture drops its presenter while the popup still holds both callbacks, as when the screen
  // goes away under an open question.
  presenter.reset();
  screens.popup->onOk();
  // Both answers are tried. A callback that relied on the presenter being alive would use a
  // destroyed object here.
  screens.popup->onCancel();
  EXPECT_EQ(store.Names(), std::vector<std::string>{"a"});
  EXPECT_THAT(metrics->calls, IsEmpty());
}

}  // namespace
}  // namespace Tabula::Landing::Presentation
