/*
 * Tests the repository that keeps drawings as JSON records in the preferences, one per index, next
 * to a count. Results are checked twice, in the open preferences and through a second connection
 * to the file, so that a change left unsaved shows. The tests cover sound records, counts that
 * disagree with the records, damaged records, writes that fail and records too large to read whole
 * for a list. Names and board colours follow the project number, which tells where a record went
 * after a delete. The later fixtures build on the first and damage the record at index 1, so that
 * it has a neighbour on both sides.
 */
#include "src/landing/projects/prefs_project_repository.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/engine/preferences/preferences_store.h"
#include "platform/engine/texture/png_codec.h"
#include "src/landing/projects/record/base64.h"
#include "src/landing/projects/project_store_exception.h"
#include "tests/landing/projects/project_store_fixture.h"
#include "tests/support/store_failures.h"

namespace Tabula::Landing::Infrastructure {
namespace {

using Engine::Color32;
using Engine::LogLevel;
using Engine::Preferences;
using Testing::AllPixelsAre;
using Testing::Numbered;
using Testing::Board;
using Testing::ProjectKey;
using Testing::White;

// Each project's board is of one colour, so that where a record went shows in its pixels.
Color32 ColorOf(int project) { return Color32(static_cast<std::uint8_t>(40 * project), 90, 160, 255); }

class PrefsProjectRepositoryTest : public Testing::ProjectStoreTest {
 protected:
  // Projects named "p0", "p1", ... with boards of ColorOf(0), ColorOf(1), ...
  void AddProjects(int count) {
    // On an empty store the names and colours match the indices: project 2 is "p2" with red 80.
    // Tests that run several cases therefore empty the store before each call.
    for (int i = 0; i < count; ++i) repository.Add(Numbered("p", i), Board(24, 16, ColorOf(i)));
    // Forgets the lines logged by adding, so that a test sees those of its own operations.
    log.Clear();
  }

  std::vector<std::string> Names() {
    std::vector<std::string> names;
    // Goes through Get, so the names come from the records as the repository understands them,
    // whatever their text looks like.
    for (int i = 0; i < repository.Count(); ++i) names.push_back(repository.Get(i)->ProjectName());
    return names;
  }

  // The store as a second connection sees it: what the saves have committed.
  std::vector<Engine::PreferenceEntry> Committed() {
    // Opens the file anew at each call. Changes that wait in the open preferences without a save
    // do not show here.
    return Engine::PreferencesStore(dir / Engine::Preferences::FileName).Entries();
  }

  PrefsProjectRepository repository;
};

// Runs the operation and expects an exception naming the parameter "index", with the plain number
// as its message. An accepted index is recorded as a failure and the test goes on.
template <typename Operation>
void ExpectOutOfRange(Operation operation, int index) {
  try {
    operation();
    ADD_FAILURE() << "index " << index << " was accepted";
  } catch (const Engine::ArgumentOutOfRangeException& error) {
    EXPECT_EQ(error.ParamName(), "index");
    EXPECT_EQ(error.Message(), std::to_string(index));
  }
}

TEST_F(PrefsProjectRepositoryTest, AnEmptyStoreCountsNoProjects) {
  EXPECT_EQ(repository.Count(), 0);
  // Checked before Get is tried, because Get counts too and would log a second line.
  EXPECT_EQ(log.Messages(LogLevel::Info), std::vector<std::string>{"ProjectRepository.Count -> count = '0'"});
  ExpectOutOfRange([&] { repository.Get(0); }, 0);
}

TEST_F(PrefsProjectRepositoryTest, IndicesOutsideTheStoreAreRefusedAndNothingIsWritten) {
  AddProjects(2);
  // Read while index 1 is valid and used again below, after a delete has made it stale.
  auto second = repository.Get(1);
  // Index 2 is just past the two stored projects. Update must refuse it and not add a record.
  auto unsaved = std::make_shared<Core::ProjectData>(2, "new", Board(4, 4, White));
  const auto before = Preferences::Entries();

  ExpectOutOfRange([&] { repository.Get(-1); }, -1);
  ExpectOutOfRange([&] { repository.Get(2); }, 2);
  ExpectOutOfRange([&] { repository.Delete(-1); }, -1);
  ExpectOutOfRange([&] { repository.Delete(2); }, 2);
  ExpectOutOfRange([&] { repository.Update(*unsaved); }, 2);
  // Compared once after the five refusals: a write by one of them would show here.
  EXPECT_EQ(Preferences::Entries(), before);

  // The list changed since the project was read: its index is now past the end.
  repository.Delete(0);
  // One project is left, at index 0, so the index 1 that the older object still carries equals the
  // count. Were it accepted, the record would lie outside the list.
  const auto afterDelete = Preferences::Entries();
  second->SetBoardTexture(Board(4, 4, White));
  ExpectOutOfRange([&] { repository.Update(*second); }, 1);
  EXPECT_EQ(Preferences::Entries(), afterDelete);
}

TEST_F(PrefsProjectRepositoryTest, AddStoresEachRecordUnderItsIndexBeforeRaisingTheCount) {
  for (int i = 0; i < 3; ++i) {
    auto project = repository.Add(Numbered("p", i), Board(24, 16, ColorOf(i)));
    EXPECT_EQ(project->ProjectIndex(), i);
    // The log is compared in full for the first project. It fixes the order: the record goes in
    // first, then the count, so that the count does not cover a record that is not there yet.
    if (i == 0) {
      EXPECT_EQ(log.Messages(LogLevel::Info),
                (std::vector<std::string>{"ProjectRepository.Count -> count = '0'",
                                          "ProjectRepository.Add -> projects/project_0 = 'projectDataJson'",
                                          "ProjectRepository.Add -> projects/count = 1"}));
    }
  }
  EXPECT_EQ(Preferences::GetInt("projects/count"), 3);
  for (int i = 0; i < 3; ++i) {
    // The index is stored twice, in the key and in the record, and the two have to agree.
    const auto record = nlohmann::json::parse(Preferences::GetString(ProjectKey(i)));
    EXPECT_EQ(record.at("projectIndex"), i);
  }
  EXPECT_EQ(Committed(), Preferences::Entries()) << "Add saves";
}

TEST_F(PrefsProjectRepositoryTest, AStoredRecordReadsBackWithAPlainJsonParserBase64AndPng) {
  auto board = Board(120, 90, White);
  // A patch away from the middle makes the rows differ, so a board stored upside down or shifted
  // would not pass.
  Testing::FillRect(*board, 30, 20, 50, 10, ColorOf(3));
  repository.Add("a \"quoted\" name", board);

  const std::string text = Preferences::GetString(ProjectKey(0));
  // The ordered parser keeps the members as they stand in the text. The plain one would sort them
  // by name and hide a change of order.
  const auto record = nlohmann::ordered_json::parse(text);
  std::vector<std::string> members;
  for (const auto& member : record.items()) members.push_back(member.key());
  EXPECT_EQ(members, (std::vector<std::string>{"projectIndex", "projectName", "boardStr", "thumbnailStr"}));
  // Equal text means no extra spaces and the same escapes, here for the quotes in the name.
  EXPECT_EQ(record.dump(), text) << "compact, as the parser itself writes it";
  EXPECT_EQ(record["projectName"], "a \"quoted\" name");

  const Engine::PngImage png = Engine::PngCodec::Decode(Core::Base64::Decode(record["boardStr"].get<std::string>()));
  ASSERT_EQ(png.width, 120);
  ASSERT_EQ(png.height, 90);
  ASSERT_EQ(png.format, Engine::TextureFormat::RGB24);
  for (int y = 0; y < 90; ++y) {
    // Rows are compared in the same order on both sides. At three bytes a pixel a row takes 360
    // bytes, so row 2 starts at byte 720 of the decoded image.
    std::span<const std::uint8_t> row = board->Row(y);
    ASSERT_TRUE(std::equal(row.begin(), row.end(), png.pixels.begin() + y * 120 * 3)) << "row " << y;
  }
  const Engine::PngImage thumbnail =
      Engine::PngCodec::Decode(Core::Base64::Decode(record["thumbnailStr"].get<std::string>()));
  // The thumbnail has this size although the board is 120 by 90: it does not take over the board's
  // proportions.
  EXPECT_EQ(thumbnail.width, 400);
  EXPECT_EQ(thumbnail.height, 210);
}

TEST_F(PrefsProjectRepositoryTest, GetReadsAFreshProjectWithTheStoredValues) {
  auto added = repository.Add("p0", Board(30, 70, ColorOf(1)));
  log.Clear();

  auto read = repository.Get(0);
  EXPECT_EQ(log.Messages(LogLevel::Info),
            (std::vector<std::string>{"ProjectRepository.Count -> count = '1'",
                                      "ProjectRepository.Get -> projKey = 'projects/project_0'"}));
  // Two reads give two objects, so a change made to one of them stays unseen by the other until it
  // is stored.
  EXPECT_NE(read, repository.Get(0));
  EXPECT_EQ(read->ProjectIndex(), 0);
  EXPECT_EQ(read->ProjectName(), "p0");
  // The encoded texts are compared first: reading hands them back as they were stored. The decoded
  // size and pixels follow.
  EXPECT_EQ(read->BoardStr(), added->BoardStr());
  EXPECT_EQ(read->ThumbnailStr(), added->ThumbnailStr());
  auto board = read->GetBoardTexture();
  EXPECT_EQ(board->width(), 30);
  EXPECT_EQ(board->height(), 70);
  EXPECT_TRUE(AllPixelsAre(*board, ColorOf(1)));
  EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
}

TEST_F(PrefsProjectRepositoryTest, UpdateRewritesTheRecordOfTheProjectsIndexAndSaves) {
  AddProjects(2);
  auto project = repository.Get(1);
  project->SetBoardTexture(Board(24, 16, ColorOf(5)));

  repository.Update(*project);

  // Only the last line is compared, as the Get above has logged lines of its own.
  EXPECT_EQ(log.Messages(LogLevel::Info).back(), "ProjectRepository.Update -> projects/project_1 = 'projectDataJson'");
  EXPECT_EQ(repository.Count(), 2);
  EXPECT_TRUE(AllPixelsAre(*repository.Get(1)->GetBoardTexture(), ColorOf(5)));
  // The neighbour's board is checked as well, since an update under the wrong key could leave the
  // count right and still lose a drawing.
  EXPECT_TRUE(AllPixelsAre(*repository.Get(0)->GetBoardTexture(), ColorOf(0)));
  EXPECT_EQ(Committed(), Preferences::Entries()) << "Update saves";
}

TEST_F(PrefsProjectRepositoryTest, DeleteMovesTheLaterProjectsDownAndCommitsOnce) {
  // A delete in the middle, at the start, at the end and of the only project. For index 1 of 4, p2
  // and p3 move down to indices 1 and 2, and the key of index 3 has to go.
  const struct {
    int count, index;
    std::vector<int> remaining;
  } cases[] = {{4, 1, {0, 2, 3}}, {4, 0, {1, 2, 3}}, {4, 3, {0, 1, 2}}, {1, 0, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "delete " << c.index << " of " << c.count);
    Preferences::DeleteAll();
    AddProjects(c.count);

    repository.Delete(c.index);

    const int left = c.count - 1;
    // The default of -1 tells a missing count from a count of 0, which the last case expects.
    EXPECT_EQ(Preferences::GetInt("projects/count", -1), left);
    // The old last key must be removed: a record left behind the count is found and listed again,
    // as the test on disagreeing counts shows.
    EXPECT_FALSE(Preferences::HasKey(ProjectKey(left)));
    for (int i = 0; i < left; ++i) {
      // Moving a record means rewriting the index inside it, not just storing it under another
      // key.
      EXPECT_EQ(nlohmann::json::parse(Preferences::GetString(ProjectKey(i))).at("projectIndex"), i);
      auto project = repository.Get(i);
      // The name and the board are both compared with the project expected here, so a record put
      // together from two projects would fail.
      EXPECT_EQ(project->ProjectName(), Numbered("p", c.remaining[i]));
      EXPECT_TRUE(AllPixelsAre(*project->GetBoardTexture(), ColorOf(c.remaining[i])));
    }
    EXPECT_EQ(Committed(), Preferences::Entries());
  }
}

TEST_F(PrefsProjectRepositoryTest, ACountThatDisagreesWithTheRecordsReadsAsTheConsecutiveRecords) {
  struct Case {
    const char* what;
    std::function<void()> damage;
    std::vector<std::string> listed;
    // After an Add of "new": no record is written over, and hidden ones come back.
    std::vector<std::string> afterAdd;
  };
  // Makes a step that stores the value with its own type, so that the count can be an int, a float
  // or a text. The type is chosen while compiling, from what is passed in.
  const auto count = [](auto value) {
    return [value] {
      if constexpr (std::is_same_v<decltype(value), int>)
        Preferences::SetInt("projects/count", value);
      else if constexpr (std::is_same_v<decltype(value), float>)
        Preferences::SetFloat("projects/count", value);
      else
        Preferences::SetString("projects/count", value);
    };
  };
  const std::vector<std::string> all{"p0", "p1", "p2"};
  const std::vector<std::string> allAndNew{"p0", "p1", "p2", "new"};
  // Wherever the records are consecutive, the three are listed whatever the count says. In the
  // last case index 1 is missing, so the list ends after "p0". Add then fills index 1, and "p2",
  // hidden behind the gap, is listed again.
  const Case cases[] = {
      {"negative", count(-1), all, allAndNew},
      {"text", count("abc"), all, allAndNew},
      {"a float", count(2.5f), all, allAndNew},
      {"absent", [] { Preferences::DeleteKey("projects/count"); }, all, allAndNew},
      {"zero", count(0), all, allAndNew},
      {"short of the last record", count(2), all, allAndNew},
      {"past the records", count(100000), all, allAndNew},
      {"the largest int", count(2147483647), all, allAndNew},
      {"over a missing record", [] { Preferences::DeleteKey(ProjectKey(1)); }, {"p0"}, {"p0", "new", "p2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Preferences::DeleteAll();
    AddProjects(3);
    c.damage();
    // Saved as well, so that the file holds the damage and not just the open preferences.
    Preferences::Save();
    // The texts under the first three keys. A missing record gives an empty text, which the check
    // after the Add uses.
    const auto records = [] {
      std::vector<std::string> texts;
      for (int i = 0; i < 3; ++i) texts.push_back(Preferences::GetString(ProjectKey(i)));
      return texts;
    };
    const auto before = records();

    // A repository of its own for each case, so that nothing the fixture's one remembers from
    // earlier cases has a part in the warning.
    PrefsProjectRepository fresh;
    std::vector<std::string> names;
    // Listing three projects calls Count four times here, and Get counts as well. The single
    // warning expected below covers them together.
    for (int i = 0; i < fresh.Count(); ++i) names.push_back(fresh.Get(i)->ProjectName());
    EXPECT_EQ(names, c.listed);
    const auto warnings = log.Messages(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u) << "one warning, however often it counts";
    EXPECT_NE(warnings[0].find("'projects/count'"), std::string::npos) << warnings[0];

    fresh.Add("new", Board(24, 16, White));
    EXPECT_EQ(Names(), c.afterAdd);
    const auto after = records();
    for (int i = 0; i < 3; ++i) {
      // An empty text means there was no record, so Add may fill that index. A record that was
      // there must keep its text to the letter.
      if (!before[i].empty()) {
        EXPECT_EQ(after[i], before[i]) << "record " << i << " written over";
      }
    }
    log.Clear();
  }
}

TEST_F(PrefsProjectRepositoryTest, ASoundCountIsTrustedWithoutAWarning) {
  AddProjects(3);
  EXPECT_EQ(Names(), (std::vector<std::string>{"p0", "p1", "p2"}));
  EXPECT_TRUE(log.Messages(LogLevel::Warning).empty());
}

// The lock is held for as long as the returned pointer lives. The pointer to void still destroys
// the right type, which lets both kinds of failure share one signature.
std::shared_ptr<void> LockedByAnotherProgram(const std::filesystem::path& dir) {
  return std::make_shared<Orvane::Testing::HeldWriteLock>(dir / Engine::Preferences::FileName);
}
// Takes the folder just to fit the same signature, and does not use it.
std::shared_ptr<void> NoRoom(const std::filesystem::path&) {
  return std::make_shared<Orvane::Testing::NoRoomToWrite>();
}

// Each operation is made to fail once, then tried again: the failure changes nothing, and the
// retry does its work exactly once.
TEST_F(PrefsProjectRepositoryTest, AFailedOperationChangesNothingAndItsRetryWorksOnce) {
  struct Case {
    const char* what;
    std::function<void(PrefsProjectRepository&)> operation;
    std::function<std::shared_ptr<void>(const std::filesystem::path&)> fail;
    const char* reason;
    std::vector<std::string> after;
  };
  const char* const busy = "another program is using the store";
  const char* const noRoom = "the disk could not be written";
  // An add, an update and a delete of the first of three projects. The update changes a board and
  // no name, so its list of names stays the same.
  const Case cases[] = {
      {"add", [](PrefsProjectRepository& r) { r.Add("new", Board(24, 16, White)); }, LockedByAnotherProgram, busy,
       {"p0", "p1", "p2", "new"}},
      {"update",
       [](PrefsProjectRepository& r) {
         // The project is read again at each attempt, so the retry does not lean on an object left
         // over from the failed one.
         auto project = r.Get(1);
         project->SetBoardTexture(Board(24, 16, White));
         r.Update(*project);
       },
       NoRoom, noRoom, {"p0", "p1", "p2"}},
      {"delete", [](PrefsProjectRepository& r) { r.Delete(0); }, LockedByAnotherProgram, busy, {"p1", "p2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Preferences::DeleteAll();
    AddProjects(3);
    const auto stored = Committed();
    // Kept outside the block, so that the checks run after the failure has been lifted.
    std::optional<ProjectStoreException> failure;
    {
      // Holds the failure for this block alone. It is gone at the closing brace, before the store
      // is compared and the operation tried again.
      const auto failing = c.fail(dir.Path());
      try {
        c.operation(repository);
      } catch (const ProjectStoreException& error) {
        failure = error;
      }
    }
    ASSERT_TRUE(failure) << "the operation succeeded";
    EXPECT_EQ(failure->Reason(), c.reason);
    EXPECT_NE(failure->Message().find("prefs.sqlite3"), std::string::npos) << failure->Message();
    // The open preferences must drop the change too. Otherwise the next save would write what the
    // caller was told had failed.
    EXPECT_EQ(Preferences::Entries(), stored) << "memory is what the file holds";
    EXPECT_EQ(Committed(), stored);
    ASSERT_EQ(log.Messages(LogLevel::Error).size(), 1u);

    // The same operation without the failure. Had the first attempt left something behind, "new"
    // would be listed twice or two projects would be gone.
    c.operation(repository);
    EXPECT_EQ(Names(), c.after);
    EXPECT_EQ(Committed(), Preferences::Entries());
    log.Clear();
  }
}

// What is saved with a change says whether the change was saved: both are in the file or neither.
TEST_F(PrefsProjectRepositoryTest, AValueSavedWithAChangeIsInTheStoreExactlyWhenTheChangeIs) {
  AddProjects(1);
  // Looks the value up through the second connection. Nothing is returned when the key is missing,
  // which differs from an empty text.
  const auto committedValue = [&]() -> std::optional<std::string> {
    for (const auto& entry : Committed())
      if (entry.key == "recovery/stored") return std::get<std::string>(entry.value);
    return std::nullopt;
  };
  struct Case {
    const char* what;
    std::function<void(PrefsProjectRepository&, const SavedWith&)> operation;
    std::function<std::shared_ptr<void>(const std::filesystem::path&)> fail;
    std::string value;
    int count;
  };
  // Both cases end with two projects: the add makes the second and the update keeps the number.
  // The second value differs from the first, so after the failed update the store must still say
  // "7" and not "8".
  const Case cases[] = {
      {"add", [](PrefsProjectRepository& r, const SavedWith& with) { r.Add("new", Board(24, 16, White), with); },
       NoRoom, "7", 2},
      {"update",
       [](PrefsProjectRepository& r, const SavedWith& with) {
         auto project = r.Get(0);
         project->SetBoardTexture(Board(24, 16, White));
         r.Update(*project, with);
       },
       LockedByAnotherProgram, "8", 2},
  };
  // What the store holds before a case: nothing at first, then the value of the case before.
  std::optional<std::string> before;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SavedWith with{"recovery/stored", c.value};
    {
      const auto failing = c.fail(dir.Path());
      // The value and the change go into one save. The store is asked for both afterwards, in
      // memory and in the file.
      EXPECT_THROW(c.operation(repository, with), ProjectStoreException);
    }
    EXPECT_EQ(PrefsProjectRepository::SavedValue("recovery/stored"), before) << "dropped with the change";
    EXPECT_EQ(committedValue(), before);

    // The retry saves both. The value can then stand as proof that the change is in the store.
    c.operation(repository, with);
    EXPECT_EQ(PrefsProjectRepository::SavedValue("recovery/stored"), c.value);
    EXPECT_EQ(committedValue(), c.value);
    EXPECT_EQ(repository.Count(), c.count);
    before = c.value;
  }

  const auto stored = Preferences::Entries();
  // The count belongs to the repository, so a value may not be saved under that key. The refusal
  // is an argument error and not a store failure, and it comes without leaving a change behind.
  EXPECT_THROW(repository.Add("new", Board(24, 16, White), SavedWith{"projects/count", "9"}),
               Engine::ArgumentException);
  EXPECT_EQ(Preferences::Entries(), stored) << "nothing waits to be saved";
}

TEST_F(PrefsProjectRepositoryTest, AReadOnlyStoreListsItsProjectsAndRefusesEveryChange) {
  AddProjects(2);
  // Closed first, as the store finds out when it opens whether it may write.
  Preferences::Close();
  const auto file = dir / Engine::Preferences::FileName;
  std::filesystem::permissions(file, std::filesystem::perms::owner_read);
  {
    // A process with special rights may write to a file whose mode forbids it. They are given up
    // while the store opens, so that the mode counts.
    Orvane::Testing::WithoutPermissionOverride asOwner;
    Preferences::Open(dir.Path());
  }
  // If the store were writable after all, the refusals below could not be tested, so the test
  // stops here.
  ASSERT_TRUE(Preferences::IsReadOnly());

  EXPECT_EQ(Names(), (std::vector<std::string>{"p0", "p1"}));
  EXPECT_TRUE(AllPixelsAre(*repository.Get(1)->GetBoardTexture(), ColorOf(1)));
  // One of each kind of change. They run one after another on the same store, and the names are
  // compared once at the end.
  const std::function<void()> changes[] = {
      [&] { repository.Add("new", Board(4, 4, White)); },
      [&] {
        auto project = repository.Get(0);
        project->SetBoardTexture(Board(4, 4, White));
        repository.Update(*project);
      },
      [&] { repository.Delete(1); },
  };
  for (const auto& change : changes) {
    try {
      change();
      ADD_FAILURE() << "a change was taken";
    } catch (const ProjectStoreException& error) {
      EXPECT_EQ(error.Reason(), "nothing can be written to the disk");
    }
  }
  EXPECT_EQ(Names(), (std::vector<std::string>{"p0", "p1"}));
  std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// Damage done to the record at index 1 of three, by other tools or older versions.
struct Damage {
  // Names the case, and the test's name is made from it too.
  const char* what;
  // Gets the key and the sound text and writes through the preferences directly, past the
  // repository's own writer.
  std::function<void(const std::string& key, const std::string& record)> apply;
  // The name a reader should still get, or an empty one where the damage makes the whole record
  // unreadable.
  const char* readableName;
  bool imagesIntact;
  // Only a record whose structure is sound is renumbered when a delete moves it; others move as they are.
  bool renumberedWhenMoved;
};

// Changes the first occurrence. The text looked for must be there: otherwise the standard library
// throws on the position it is given.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  return text.replace(text.find(from), from.size(), to);
}

// The name and the images fail separately: a board given as the number 5 costs the images but
// leaves "p1" readable. The number too large for a double costs the name as well, as the record
// does not parse. The two cases with unusable image text have a sound structure, so a move
// renumbers them.
const Damage Damages[] = {
    {"not JSON",
     [](const std::string& key, const std::string& record) { Preferences::SetString(key, record.substr(0, 40)); }, "",
     false, false},
    {"a member of the wrong type",
     [](const std::string& key, const std::string&) {
       Preferences::SetString(key, R"({"projectIndex":1,"projectName":"p1","boardStr":5})");
     },
     "p1", false, false},
    {"numbered for another index",
     [](const std::string& key, const std::string& record) {
       Preferences::SetString(key, Replaced(record, "\"projectIndex\":1", "\"projectIndex\":0"));
     },
     "p1", true, false},
    {"image text that is not base64",
     [](const std::string& key, const std::string&) {
       Preferences::SetString(key, R"({"projectIndex":1,"projectName":"p1","boardStr":"@@@@","thumbnailStr":"@@@@"})");
     },
     "p1", false, true},
    {"images that are not PNG",
     [](const std::string& key, const std::string&) {
       Preferences::SetString(key, R"({"projectIndex":1,"projectName":"p1","boardStr":"Zm9v","thumbnailStr":"Zm9v"})");
     },
     "p1", false, true},
    {"a number past a double's range",
     [](const std::string& key, const std::string&) {
       Preferences::SetString(key, R"({"projectIndex":1,"projectName":"p1","boardStr":1e400,"thumbnailStr":""})");
     },
     "", false, false},
};

class DamagedRecordTest : public PrefsProjectRepositoryTest, public ::testing::WithParamInterface<Damage> {
 protected:
  // Runs before each test: three sound projects, then the damage at index 1, then a save, so that
  // memory and file agree on the damaged text.
  DamagedRecordTest() {
    AddProjects(3);
    GetParam().apply(ProjectKey(1), Preferences::GetString(ProjectKey(1)));
    Preferences::Save();
  }
};

TEST_P(DamagedRecordTest, ReadsAsAProjectAtItsIndexWithOneErrorLineAndWritesNothing) {
  const auto before = Preferences::Entries();

  // As the project list reads the store.
  std::vector<std::shared_ptr<Core::ProjectData>> list;
  for (int i = 0; i < repository.Count(); ++i) {
    list.push_back(repository.Get(i));
    // Both images are asked for, so a record with two bad images gets two chances to log. One line
    // in all is expected.
    list.back()->GetThumbnailTexture();
    list.back()->GetBoardTexture();
  }

  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[1]->ProjectIndex(), 1);
  EXPECT_EQ(list[1]->ProjectName(), GetParam().readableName);
  for (const auto& image : {list[1]->GetThumbnailTexture(), list[1]->GetBoardTexture()}) {
    if (GetParam().imagesIntact) {
      EXPECT_TRUE(AllPixelsAre(*image, ColorOf(1)));
    } else {
      // An image that cannot be read is replaced by a white one of this size, the board as well as
      // the thumbnail.
      EXPECT_EQ(image->width(), 400);
      EXPECT_EQ(image->height(), 210);
      EXPECT_TRUE(AllPixelsAre(*image, White));
    }
  }
  // The project behind the damaged one has to be listed intact, so one bad record does not end the
  // list.
  EXPECT_EQ(list[2]->ProjectName(), "p2");
  EXPECT_TRUE(AllPixelsAre(*list[2]->GetBoardTexture(), ColorOf(2)));

  const auto errors = log.Messages(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("'projects/project_1'"), std::string::npos) << errors[0];
  // Reading must not repair the record: the damaged text stays until the project is stored again.
  EXPECT_EQ(Preferences::Entries(), before);
}

TEST_P(DamagedRecordTest, ClosingTheProjectRepairsIt) {
  auto project = repository.Get(1);
  // ColorOf(7) has red 24, as 280 wraps around in a byte. None of the three stored boards has that
  // red value.
  project->SetBoardTexture(Board(24, 16, ColorOf(7)));
  // Writes the whole record from the object, which got its index from the key it was read under.
  repository.Update(*project);
  log.Clear();

  auto repaired = repository.Get(1);
  EXPECT_TRUE(AllPixelsAre(*repaired->GetBoardTexture(), ColorOf(7)));
  EXPECT_EQ(repaired->GetThumbnailTexture()->width(), 400);
  EXPECT_EQ(nlohmann::json::parse(Preferences::GetString(ProjectKey(1))).at("projectIndex"), 1);
  // Matters most for the record that says index 0 while it lies at 1: an update that went by the
  // number in the record would replace p0.
  EXPECT_TRUE(AllPixelsAre(*repository.Get(0)->GetBoardTexture(), ColorOf(0))) << "written over another project";
  EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
}

TEST_P(DamagedRecordTest, DeletingTheProjectRemovesIt) {
  repository.Delete(1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"p0", "p2"}));
  // The damaged record is gone and p2 has moved to index 1, so reading the list meets no damage.
  EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
}

TEST_P(DamagedRecordTest, DeletingAnEarlierProjectMovesItWithItsContent) {
  // Tells a missing key from one with an empty text.
  auto stored = [](int index) {
    return Preferences::HasKey(ProjectKey(index)) ? std::optional(Preferences::GetString(ProjectKey(index)))
                                                  : std::nullopt;
  };
  std::optional<std::string> expected = stored(1);
  // A record of sound structure has its index changed from 1 to 0 and nothing else. Other texts
  // must arrive to the letter, even where their index does not fit.
  if (GetParam().renumberedWhenMoved) expected = Replaced(*expected, "\"projectIndex\":1", "\"projectIndex\":0");

  repository.Delete(0);

  EXPECT_EQ(Preferences::GetInt("projects/count"), 2);
  EXPECT_EQ(stored(0), expected);
  EXPECT_EQ(repository.Get(0)->ProjectName(), GetParam().readableName);
  // The sound record behind the damaged one moves as well, with its index rewritten from 2 to 1.
  EXPECT_EQ(nlohmann::json::parse(*stored(1)).at("projectName"), "p2");
  EXPECT_EQ(nlohmann::json::parse(*stored(1)).at("projectIndex"), 1);
}

// Test names may not contain spaces or punctuation, so letters and digits alone are kept: "not
// JSON" becomes "notJSON". The names must stay different from one another after that.
INSTANTIATE_TEST_SUITE_P(Kinds, DamagedRecordTest, ::testing::ValuesIn(Damages), [](const auto& info) {
  std::string name;
  for (char c : std::string(info.param.what))
    if (std::isalnum(static_cast<unsigned char>(c))) name += c;
  return name;
});

// What a delete has always written for a record it moves: a sound record parsed and written again with
// its new index, anything else moved as it is.
std::string ParsedAndDumped(const std::string& text, int from, int to) {
  const auto json = nlohmann::json::parse(text, nullptr, false);
  // Exceptions are turned off for the parse, so a broken text comes back as a discarded value. It
  // is kept as it is, like a record whose index is not the one it is stored under.
  if (json.is_discarded() || !json.is_object() || json.value("projectIndex", -1) != from) return text;
  // A missing or null member counts as an empty text, so a record without a name can still be
  // rewritten.
  const auto member = [&](const char* name) {
    return json.contains(name) && !json[name].is_null() ? json[name] : nlohmann::json("");
  };
  // A member of another type, such as a board given as a number, leaves the whole record as it
  // was.
  for (const char* name : {"projectName", "boardStr", "thumbnailStr"})
    if (!member(name).is_string()) return text;
  // The members are written in this fixed order, whatever their order was. Others, such as "extra"
  // below, are dropped.
  nlohmann::ordered_json record;
  record["projectIndex"] = to;
  for (const char* name : {"projectName", "boardStr", "thumbnailStr"}) record[name] = member(name);
  // Written without spaces. Bytes that are not valid UTF-8 are replaced, where the default
  // handling would throw.
  return record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

TEST_F(PrefsProjectRepositoryTest, DeleteMovesEveryLaterRecordAsParsingAndWritingItAgainWould) {
  AddProjects(3);
  // Quotes, a tab and a letter outside ASCII put the escapes of a rewritten name to the test.
  repository.Add("a \"quoted\"\tname \xc3\xa9", Board(24, 16, ColorOf(3)));
  const std::string sound = Preferences::GetString(ProjectKey(1));
  // These land at indices 4 to 9. The first two match their index and are rewritten in the usual
  // form. The next three move as they are: a text cut short, one at index 7 that says 2, and a
  // board that is a number. The last has a null name, which becomes an empty text.
  const std::string late[] = {
      R"({"thumbnailStr":"dA==","boardStr":"Yg==","projectName":"reordered","projectIndex":4,"extra":[1]})",
      R"( {"projectIndex" : 5 , "projectName":"spaced","boardStr":"Yg==","thumbnailStr":"dA=="} )",
      sound.substr(0, 60),
      Replaced(sound, R"("projectIndex":1)", R"("projectIndex":2)"),
      R"({"projectIndex":8,"projectName":"p8","boardStr":5})",
      R"({"projectIndex":9,"projectName":null,"boardStr":"Yg==","thumbnailStr":"dA=="})",
  };
  int count = 4;
  for (const auto& text : late) Preferences::SetString(ProjectKey(count++), text);
  // Set by hand, as the texts went in past the repository. Four projects and six texts make 10.
  Preferences::SetInt("projects/count", count);
  Preferences::Save();

  std::vector<Engine::PreferenceEntry> expected;
  // Starts at 1, since the record at 0 is the one deleted. The text at index 4 is expected under
  // index 3, with 3 written in it.
  for (int i = 1; i < count; ++i)
    expected.push_back({ProjectKey(i - 1), ParsedAndDumped(Preferences::GetString(ProjectKey(i)), i, i - 1)});
  expected.push_back({"projects/count", count - 1});
  // The entries are compared by position further down, so the expected ones are put into the order
  // of their keys.
  std::ranges::sort(expected, {}, &Engine::PreferenceEntry::key);

  repository.Delete(0);
  // Checks the open preferences and the file: the delete must have saved everything it moved.
  for (const auto& entries : {Preferences::Entries(), Committed()}) {
    ASSERT_EQ(entries.size(), expected.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
      EXPECT_EQ(entries[i].key, expected[i].key);
      EXPECT_TRUE(entries[i].value == expected[i].value) << entries[i].key;
    }
  }
}

TEST_F(PrefsProjectRepositoryTest, AProjectReadBeforeADeleteNeverShowsTheImagesThatMovedUnderItsKey) {
  AddProjects(3);
  const auto listed = repository.GetAll();
  // Loaded before the delete. The texture must keep its pixels when the record moves away from
  // under it.
  const auto shownBefore = listed[2]->LoadThumbnailTexture();
  repository.Delete(0);
  log.Clear();

  // A delete does not renumber the objects handed out before: this one still says 2, though its
  // record is now at 1.
  EXPECT_EQ(listed[2]->ProjectIndex(), 2);
  EXPECT_TRUE(AllPixelsAre(*shownBefore, ColorOf(2)));
  // The images are read from the store when asked for. The object of p1 would look under index 1
  // and find p2 there, so it gives a white image and logs an error.
  EXPECT_TRUE(AllPixelsAre(*listed[1]->GetBoardTexture(), White)) << "not the board of p2, now at index 1";
  EXPECT_TRUE(AllPixelsAre(*listed[0]->LoadThumbnailTexture(), White)) << "not the thumbnail of p1, now at index 0";
  const auto errors = log.Messages(LogLevel::Error);
  ASSERT_EQ(errors.size(), 2u);
  // The errors come in the order of the two reads: index 1 first, then index 0.
  EXPECT_NE(errors[0].find("'projects/project_1'"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("'projects/project_0'"), std::string::npos) << errors[1];
}

}  // namespace
}  // namespace Tabula::Landing::Infrastructure

namespace Tabula::Landing::Infrastructure {
namespace {

// A board of noise, whose PNG hardly compresses: its record is far larger than what the store keeps in
// memory, and its thumbnail larger than the end of a record that the list reads first.
std::shared_ptr<Engine::Texture2D> NoisyBoard(int width, int height, std::uint32_t seed) {
  // The noise follows from the seed alone, so a test gets the same pixels in each run. Different
  // seeds give the projects different boards.
  auto board = Board(width, height, White);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // The unsigned arithmetic wraps around, which is well defined. The colours are taken from
      // the three upper bytes.
      seed = seed * 1664525u + 1013904223u;
      board->SetPixel(x, y, Color32(static_cast<std::uint8_t>(seed >> 24), static_cast<std::uint8_t>(seed >> 16),
                                    static_cast<std::uint8_t>(seed >> 8), 255));
    }
  board->Apply();
  return board;
}

// Large records that begin as the writer begins one but differ from its form further on, as other tools
// or older versions may have written them.
struct LateDifference {
  // Names the case and, without its spaces, the test.
  const char* what;
  // Takes the sound record and returns the text to store in its place.
  std::function<std::string(const std::string& record)> change;
  // Whether the image can still be read after the change. The two are judged apart, since damage
  // to one must not cost the other.
  bool boardIntact;
  bool thumbnailIntact;
};

// The escaped slash is another spelling of the same text, so both images stay readable. The null
// thumbnail is cut in behind the board, and the object closed again. For the short board, 12 is
// the length of the member's name with its quotes, colon and opening quote. It keeps 100
// characters, whole groups of four, so the base64 is sound and the image in it incomplete.
const LateDifference LateDifferences[] = {
    {"none", [](const std::string& record) { return record; }, true, true},
    {"an escaped slash in the board",
     [](const std::string& record) {
       const std::size_t slash = record.find('/', record.find("\"boardStr\""));
       return std::string(record).replace(slash, 1, "\\/");
     },
     true, true},
    {"a thumbnail that is null",
     [](const std::string& record) {
       const std::size_t at = record.find(",\"thumbnailStr\":");
       return record.substr(0, at) + ",\"thumbnailStr\":null}";
     },
     true, false},
    {"a board cut short",
     [](const std::string& record) {
       const std::size_t board = record.find("\"boardStr\":\"") + 12;
       const std::size_t end = record.find('"', board);
       return record.substr(0, board + 100) + record.substr(end);
     },
     false, true},
};

class LargeRecordTest : public PrefsProjectRepositoryTest, public ::testing::WithParamInterface<LateDifference> {
 protected:
  LargeRecordTest() {
    for (int i = 0; i < 3; ++i) {
      // Seeds 1, 2 and 3. The pixels take 320 * 240 * 3 = 230,400 bytes before encoding, and noise
      // hardly gets smaller.
      boards.push_back(NoisyBoard(320, 240, static_cast<std::uint32_t>(i + 1)));
      repository.Add(Numbered("p", i), boards.back());
    }
    // Changes the middle record after the three were added, and the save puts it into the file as
    // well.
    Preferences::SetString(ProjectKey(1), GetParam().change(Preferences::GetString(ProjectKey(1))));
    Preferences::Save();
    log.Clear();
  }

  // The boards as they were added, to compare with what is read back.
  std::vector<std::shared_ptr<Engine::Texture2D>> boards;
};

TEST_P(LargeRecordTest, ListsFromItsStartAndReadsEachImageWhenAskedWithOneErrorLineForADamagedOne) {
  // A smaller record would be read whole at once, and the test would pass without trying the
  // reading in parts. A missing record counts as 0 and stops the test as well.
  ASSERT_GT(Preferences::StringSize(ProjectKey(1)).value_or(0), 200'000u) << "the thumbnail is past the first end read";
  const auto before = Preferences::Entries();
  const auto listed = repository.GetAll();
  ASSERT_EQ(listed.size(), 3u);
  EXPECT_EQ(listed[1]->ProjectName(), "p1");
  EXPECT_TRUE(log.Messages(LogLevel::Error).empty()) << "nothing but the start is read to list it";

  const auto thumbnail = listed[1]->LoadThumbnailTexture();
  EXPECT_EQ(thumbnail->width(), 400);
  // A readable thumbnail shows noise and is not white, while a damaged one is replaced by a white
  // image. The two sides must therefore differ.
  EXPECT_EQ(AllPixelsAre(*thumbnail, White), !GetParam().thumbnailIntact);
  EXPECT_NE(listed[1]->LoadThumbnailTexture(), thumbnail) << "a thumbnail loaded for showing is not kept";
  const auto board = listed[1]->GetBoardTexture();
  // The comparison must come out false for the damaged board. One that matched the original would
  // mean that the damage had not reached it.
  EXPECT_EQ(board->GetPixels32() == boards[1]->GetPixels32(), GetParam().boardIntact);

  const bool damaged = !GetParam().boardIntact || !GetParam().thumbnailIntact;
  const auto errors = log.Messages(LogLevel::Error);
  // The damage is reported once, when the image is asked for, although the thumbnail is loaded
  // twice.
  ASSERT_EQ(errors.size(), damaged ? 1u : 0u);
  if (damaged) {
    EXPECT_NE(errors[0].find("'projects/project_1'"), std::string::npos) << errors[0];
  }
  EXPECT_EQ(Preferences::Entries(), before);
}

TEST_P(LargeRecordTest, ADeleteMovesItAsItsTextWithTheIndexRewritten) {
  const std::string stored = Preferences::GetString(ProjectKey(1));
  repository.Delete(0);
  // Nothing but the index changes. The escaped slash and the null stay as written, where parsing
  // and writing again would change both.
  EXPECT_EQ(Preferences::GetString(ProjectKey(0)), Replaced(stored, "\"projectIndex\":1", "\"projectIndex\":0"));
  // Two records and the count are left, in memory and in the file: the old last key is gone.
  for (const auto& entries : {Preferences::Entries(), Committed()}) ASSERT_EQ(entries.size(), 3u);
  // The board of p2 is compared pixel by pixel, to show that a large record comes through the move
  // whole.
  EXPECT_EQ(repository.Get(1)->GetBoardTexture()->GetPixels32(), boards[2]->GetPixels32());
}

// Names made as for the damaged records, for the same reason.
INSTANTIATE_TEST_SUITE_P(Kinds, LargeRecordTest, ::testing::ValuesIn(LateDifferences), [](const auto& info) {
  std::string name;
  for (char c : std::string(info.param.what))
    if (std::isalnum(static_cast<unsigned char>(c))) name += c;
  return name;
});

}  // namespace
}  // namespace Tabula::Landing::Infrastructure
