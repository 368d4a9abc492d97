// The store against a plain model of what it should hold, through random sequences of everything that
// changes it: sets of every type and size, values moved with new starts, deletes, saves that succeed
// and saves that fail in the database, giving back free pages and reopening. After every step the store
// must answer what the model says, and the file must hold what the model last saved.
//
// CI runs one fixed seed; TABULA_MODEL_SEED and TABULA_MODEL_STEPS run others, and longer.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/preferences/preferences_store.h"
#include "tests/support/scratch_dir.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using Model = std::map<std::string, PreferenceValue>;

// An unset or empty variable gives the fallback. Other text is read in base 10, and text that does
// not start with a number gives 0, which as a step count runs nothing.
std::uint64_t FromEnvironment(const char* name, std::uint64_t fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::strtoull(text, nullptr, 10) : fallback;
}

// The map iterates in key order, so the list comes out sorted. The comparisons with Entries() are
// ordered and rely on that.
std::vector<PreferenceEntry> EntriesOf(const Model& model) {
  std::vector<PreferenceEntry> entries;
  for (const auto& [key, value] : model) entries.push_back({key, value});
  return entries;
}

// substr throws when the offset is past the end, so such offsets answer an empty string here. The
// length is cut to what is left: 5 bytes read from offset 3 for 10 give the last 2.
std::string PartOfText(const std::string& text, std::size_t offset, std::size_t length) {
  return offset < text.size() ? text.substr(offset, length) : std::string();
}

// Runs one store beside two maps: pending_ is what the store must answer now, saved_ what its file
// must hold. Step changes the store and the maps alike, then Check compares them. Both draw from
// the same generator, so adding, dropping or reordering a draw in either changes what a given seed
// runs.
class ModelRun {
 public:
  ModelRun(std::uint64_t seed, const fs::path& file) : random_(seed), file_(file) { store_.emplace(file_); }

  // One step chosen at random; answers what it did, for the trace.
  std::string Step() {
    // Taken before the change so that Check can tell whether the step altered anything, and demand
    // a new digest if so.
    before_ = pending_;
    digestBefore_ = store_->ContentDigest();
    keepsDigest_ = false;
    // The thresholds below are cumulative percentages: under 8 is SetInt, 8 to 12 SetFloat, and so
    // on up to 92 to 99, which reopens. A key is drawn for each step, even those that do not use
    // it.
    const int choice = Uniform(0, 99);
    const std::string key = AnyKey();
    if (choice < 8) {
      // One draw in seven, the 0 among -3 to 3, gives the smallest int instead of an everyday
      // number.
      const int value = Uniform(-3, 3) == 0 ? std::numeric_limits<int>::min() : Uniform(-1000, 1000);
      store_->SetInt(key, value);
      pending_[key] = value;
      return "SetInt " + key + " " + std::to_string(value);
    }
    if (choice < 13) {
      // No NaN and no negative zero, because the model compares with ==, which would never match
      // the one and not tell the other from 0.
      constexpr float Floats[] = {0.5f, -3.25f, 1e10f, 123.456f, 7.0f};
      const float value = Floats[Uniform(0, 4)];
      store_->SetFloat(key, value);
      pending_[key] = value;
      return "SetFloat " + key;
    }
    if (choice < 38) {
      std::string value = NewString(choice);
      store_->SetString(key, value);
      // Built before the move below, after which the size of value could no longer be relied on.
      const std::string done = "SetString " + key + " of " + std::to_string(value.size());
      pending_[key] = std::move(value);
      return done;
    }
    if (choice < 50) return MoveWithNewStart(key);
    if (choice < 55) {
      // At most four strings stay held, the oldest going first. Sets, deletes and saves thus also
      // run while a caller still shares a value.
      if (held_.size() >= 4) held_.erase(held_.begin());
      held_.push_back(store_->GetSharedString(key));
      keepsDigest_ = true;
      return "hold " + key;
    }
    if (choice < 58) {
      held_.clear();
      keepsDigest_ = true;
      return "let go of every held string";
    }
    if (choice < 65) {
      store_->DeleteKey(key);
      pending_.erase(key);
      return "DeleteKey " + key;
    }
    if (choice < 66) {
      store_->DeleteAll();
      pending_.clear();
      return "DeleteAll";
    }
    if (choice < 78) {
      store_->Save();
      // Reached only when Save returns. If it throws, saved_ keeps the earlier state and the
      // exception ends the step.
      saved_ = pending_;
      CheckFile();
      return "Save";
    }
    if (choice < 86) return FailedSave();
    if (choice < 92) {
      // From 4096 to 262,144 bytes: less than one 64 KB page up to four of them.
      const auto bytes = static_cast<std::size_t>(Uniform(1, 64)) * 4096;
      store_->ReclaimSpace(bytes);
      keepsDigest_ = true;
      return "ReclaimSpace " + std::to_string(bytes);
    }
    // The store goes before the held strings, so these briefly outlive the store that gave them
    // out. Unsaved changes are lost with it, hence pending_ falls back to saved_.
    store_.reset();
    held_.clear();
    store_.emplace(file_);
    pending_ = saved_;
    CheckFile();
    return "reopen";
  }

  // The store answers what the model holds, every way it can be asked.
  void Check() {
    EXPECT_EQ(store_->Entries(), EntriesOf(pending_));
    EXPECT_EQ(store_->CountKeysWithPrefix("rec/"),
              static_cast<std::size_t>(
                  std::ranges::count_if(pending_, [](const auto& entry) { return entry.first.starts_with("rec/"); })));
    for (int i = 0; i < KeyCount; ++i) {
      const std::string key = Key(i);
      SCOPED_TRACE(key);
      const auto found = pending_.find(key);
      EXPECT_EQ(store_->HasKey(key), found != pending_.end());
      // Revision 0 is the answer for an absent key, so a present one must have another.
      EXPECT_EQ(store_->Revision(key) != 0, found != pending_.end());
      const PreferenceValue* value = found != pending_.end() ? &found->second : nullptr;
      const int* number = value ? std::get_if<int>(value) : nullptr;
      const float* real = value ? std::get_if<float>(value) : nullptr;
      const std::string* text = value ? std::get_if<std::string>(value) : nullptr;
      // A key of another type must give the default, just as an absent one does.
      EXPECT_EQ(store_->GetInt(key, 42), number ? *number : 42);
      EXPECT_EQ(store_->GetFloat(key, 4.5f), real ? *real : 4.5f);
      EXPECT_EQ(store_->GetString(key, "none"), text ? *text : "none");
      EXPECT_EQ(store_->StringSize(key), text ? std::optional(text->size()) : std::nullopt);
      for (int part = 0; part < 3; ++part) {
        const std::size_t size = text ? text->size() : 10;
        // Offsets run to two past the end, so the last byte, the end itself and reads beyond it
        // all come up. A key without a string uses 10 as its size and must answer nothing.
        const auto offset = static_cast<std::size_t>(Uniform(0, static_cast<int>(size) + 2));
        const auto length = static_cast<std::size_t>(Uniform(0, 70'000));
        EXPECT_EQ(store_->ReadStringPart(key, offset, length), text ? PartOfText(*text, offset, length) : "")
            << "bytes " << offset << " + " << length;
      }
    }
    // A step that leaves the model equal is held to the old digest only if it set keepsDigest_, as
    // holding, letting go and reclaiming do. A set of an equal value or a reopen with nothing
    // pending is not judged here.
    if (pending_ != before_) {
      EXPECT_NE(store_->ContentDigest(), digestBefore_) << "what the store holds changed";
    } else if (keepsDigest_) {
      EXPECT_EQ(store_->ContentDigest(), digestBefore_) << "nothing changed";
    }
  }

 private:
  static constexpr int KeyCount = 8;
  // Gives "rec/0" to "rec/3" and "k4" to "k7". So few keys make steps meet on the same value
  // often, and half of them share the counted prefix.
  static std::string Key(int i) { return i < 4 ? "rec/" + std::to_string(i) : "k" + std::to_string(i); }

  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  std::string AnyKey() { return Key(Uniform(0, KeyCount - 1)); }
  std::string Letters(std::size_t size) {
    std::string text(size, ' ');
    const char fill = static_cast<char>('a' + Uniform(0, 25));
    // The step of 7 goes through 26 different bytes before repeating, and i / 1000 shifts the
    // pattern every thousand bytes. From 'a' it starts "aho", and byte 1000 is 'h' where the plain
    // pattern would have 'g'. A part read from the wrong offset therefore tends to show.
    for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>(fill + (i * 7 + i / 1000) % 26);
    return text;
  }
  // Small and large, at the limit and past it, and the value of another key whole or after a new head.
  std::string NewString(int choice) {
    const auto other = pending_.find(AnyKey());
    const std::string* text = other != pending_.end() ? std::get_if<std::string>(&other->second) : nullptr;
    // The caller passes 13 to 37. From 33 to 35 the other key's text is copied whole, and 36 and
    // 37 swap its first byte for "#", "abc" becoming "#bc". The min keeps substr in range for an
    // empty text. Without a string to copy, a fresh one is made.
    if (text && choice >= 33) return choice >= 36 ? "#" + text->substr(std::min<std::size_t>(1, text->size())) : *text;
    constexpr std::size_t Sizes[] = {0, 1, 20, 1024, 1025, 2000, 70'000, 140'000};
    return Letters(Sizes[Uniform(0, 7)]);
  }

  std::string MoveWithNewStart(const std::string& key) {
    constexpr std::size_t Replaced[] = {0, 1, 2, 5, 64, 100};
    // About a third of the moves start from the last moved value, so that new starts pile up on
    // one string. That key may since have been deleted or given a number, which makes the move a
    // no-op.
    const std::string from = Uniform(0, 2) == 0 && !lastMoved_.empty() ? lastMoved_ : AnyKey();
    const std::size_t replaced = Replaced[Uniform(0, 5)];
    const std::string start = Letters(static_cast<std::size_t>(Uniform(0, 3) == 3 ? 70 : Uniform(0, 3)));
    store_->SetStringWithNewStart(key, from, replaced, start);
    // An absent source, or one that is not a string, must leave the key as it was. Otherwise
    // "abcdef" with 2 bytes replaced by "xyz" gives "xyzcdef", and replacing more than there is
    // leaves just the start.
    if (const auto source = pending_.find(from); source != pending_.end()) {
      if (const std::string* text = std::get_if<std::string>(&source->second)) {
        pending_[key] = start + text->substr(std::min(replaced, text->size()));
        lastMoved_ = key;
      }
    }
    return "SetStringWithNewStart " + key + " from " + from + " replacing " + std::to_string(replaced) + " by " +
           std::to_string(start.size());
  }

  std::string FailedSave() {
    constexpr int Codes[] = {SQLITE_FULL, SQLITE_IOERR, SQLITE_BUSY, SQLITE_IOERR_FSYNC};
    const int code = Codes[Uniform(0, 3)];
    // A save may make fewer calls than this, in which case the failure never comes and the save
    // must succeed.
    const long nth = Uniform(1, 12);
    bool threw = false;
    bool happened = false;
    {
      // The block ends the injection before CheckFile opens its own store, whose calls must not
      // fail. Happened() has to be asked while the object still exists.
      InjectedSqliteFailure failing(nth, code);
      try {
        store_->Save();
      } catch (const PreferencesException& error) {
        threw = true;
        EXPECT_EQ(error.Failure(), code == SQLITE_FULL   ? PreferencesFailure::DiskFull
                                   : code == SQLITE_BUSY ? PreferencesFailure::Busy
                                                         : PreferencesFailure::DiskError);
      }
      happened = failing.Happened();
    }
    EXPECT_EQ(threw, happened) << "a save fails when, and only when, one of its calls does";
    // A failed save drops the pending changes from memory too, so both maps end up equal whichever
    // way it went.
    if (threw)
      pending_ = saved_;
    else
      saved_ = pending_;
    CheckFile();
    return "Save failing at call " + std::to_string(nth) + " with " + std::to_string(code) +
           (threw ? ", which failed" : ", which came after it");
  }

  // What another store finds in the file: what the model last saved, under the same digest when nothing
  // is pending.
  void CheckFile() {
    // A separate store reads the file itself, so nothing cached in store_ can hide a wrong write.
    // Opened read-only, it leaves the file to the store under test.
    const PreferencesStore reader(file_, PreferencesStore::Access::ReadOnly);
    EXPECT_EQ(reader.Entries(), EntriesOf(saved_)) << "the file";
    if (pending_ == saved_) {
      EXPECT_EQ(reader.ContentDigest(), store_->ContentDigest()) << "the file's digest";
    }
  }

  std::mt19937_64 random_;
  fs::path file_;
  // Optional so that a step can close the store and open another on the same file.
  std::optional<PreferencesStore> store_;
  Model pending_;
  Model saved_;
  Model before_;
  std::uint64_t digestBefore_ = 0;
  // Set by steps that must not alter the digest, and cleared at the start of each step.
  bool keepsDigest_ = false;
  std::vector<std::shared_ptr<const std::string>> held_;
  std::string lastMoved_;
};

TEST(PreferencesStoreModelTest, RandomSequencesOfChangesKeepTheStoreAndItsFileToTheModel) {
  const std::uint64_t seed = FromEnvironment("TABULA_MODEL_SEED", 20260105);
  const std::uint64_t steps = FromEnvironment("TABULA_MODEL_STEPS", 400);
  ScratchDir dir;
  ModelRun run(seed, dir / "prefs.sqlite3");
  for (std::uint64_t step = 1; step <= steps; ++step) {
    // Outside the try so that the handler can name the step. It is still empty when Step itself
    // threw.
    std::string done;
    try {
      done = run.Step();
      SCOPED_TRACE("seed " + std::to_string(seed) + ", step " + std::to_string(step) + ": " + done);
      run.Check();
    } catch (const std::exception& error) {
      ADD_FAILURE() << "seed " << seed << ", step " << step << " (" << done << "): " << error.what();
    }
    // Once store and model differ, later steps would only repeat the difference, so the run ends
    // at the first failing step.
    if (::testing::Test::HasFailure()) {
      ADD_FAILURE() << "stopped at seed " << seed << ", step " << step << " of " << steps;
      return;
    }
  }
}

}  // namespace
}  // namespace Engine
