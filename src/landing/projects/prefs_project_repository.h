#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/texture/texture2d.h"
#include "src/landing/projects/record/project_data.h"

namespace Tabula::Landing::Infrastructure {

// A string stored by the same save as a change of the projects, so that the store holds it exactly when
// it holds the change: whoever reads it later knows whether that save happened (the kept board does).
struct SavedWith {
  std::string key;
  std::string value;
};

// Projects in the preferences store, one JSON record a key numbered by position, and their number under
// the count key. Holds no state but whether it has warned of a damaged count: every operation counts and
// reads afresh. Every operation that changes the store ends with one save, so an interruption loses at
// most the operation under way: the count never points past the records, and a delete is all or nothing.
// A save that fails raises ProjectStoreException and leaves the store, in memory too, as it was.
//
// A record that begins as the writer begins one, numbered for its place, is listed from that start alone
// (its index and name, which the store keeps in memory); its images are read from the store when they are
// first shown or opened, and only while its key holds the record the list saw. A delete moves such a
// record as its text with the index digits rewritten, without reading it. Any other record is read whole.
//
// A count that is not an int, is negative, covers more than the records present, or stops short of a
// record right after it, reads as the number of consecutive records from index 0, with one warning
// naming the key; so Add never writes over a record.
//
// A record that is missing or damaged although its index is below the count reads as a project at that
// index with what could be read (empty boards for the rest), with one error line naming its key, when it
// is listed or, for damage after its start, when the damaged image is first read. It is not rewritten
// until the user saves or deletes that project; a delete of an earlier project moves it as it is.
class PrefsProjectRepository {
 public:
  static constexpr std::string_view ProjectKeyPrefix = "projects/project_";
  static constexpr std::string_view ProjectCountKey = "projects/count";

  // Add, Update and Delete raise ProjectStoreException when the store cannot be written. What Add and
  // Update are given to save with the record goes in the same save; a key of the projects' own is an
  // ArgumentException.
  std::shared_ptr<Core::ProjectData> Add(std::string projectName, std::shared_ptr<Engine::Texture2D> board,
                                         const std::optional<SavedWith>& with = std::nullopt);
  // Out-of-range indices raise ArgumentOutOfRangeException for "index", with the index as message.
  void Update(const Core::ProjectData& projectData, const std::optional<SavedWith>& with = std::nullopt);
  // The string a SavedWith left under key; nothing when there is none.
  static std::optional<std::string> SavedValue(std::string_view key);
  // A new object on every call.
  std::shared_ptr<Core::ProjectData> Get(int index) const;
  // What calling Get for every index below a count read afresh before each step gives, with the same
  // log lines, the count read once: nothing else writes to the store meanwhile.
  std::vector<std::shared_ptr<Core::ProjectData>> GetAll() const;
  void Delete(int index);
  int Count() const;

 private:
  struct StoredProject {
    std::shared_ptr<Core::ProjectData> project;
    bool damaged;
  };

  // The count, checked against the records, without the log line of Count.
  int CheckedCount() const;
  // Count's log line for a count already known to stand.
  static int Logged(int count);
  // The project at a checked index, with the log line of reading it: from the record's start alone when
  // it begins in the writer's form, else from the whole record.
  std::shared_ptr<Core::ProjectData> List(int index) const;
  // The whole record of a checked index, with the log line of reading it.
  StoredProject Fetch(int index) const;
  // Checks index against count, has store set the record under its key and logs the update.
  void Write(int index, int count, const std::function<void(const std::string& key)>& store);
  void OverwriteProject(int indexFrom, int indexTo, int count);

  mutable bool damagedCountReported = false;
};

}  // namespace Tabula::Landing::Infrastructure
