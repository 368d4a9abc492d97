#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/texture/texture2d.h"
#include "src/landing/projects/record/project_data.h"
#include "src/landing/projects/record/stored_record_reader.h"

namespace Tabula::Landing::Infrastructure {

// Projects in the preferences store, one JSON record a key numbered by position, and their number under
// the count key. Holds no state but whether it has warned of a damaged count and which records it has
// seen in the writer's own form, each tied to the store's revision of its value: every operation counts
// and reads afresh, but a delete does not check again a record seen so since it last changed. Every
// operation that changes the store ends with one save, so an interruption loses at most the operation
// under way: the count never points past the records, and a delete is all or nothing. A save
// that fails raises ProjectStoreException and leaves the store, in memory too, as it was.
//
// A count that is not an int, is negative, covers more than the records present, or stops short of a
// record right after it, reads as the number of consecutive records from index 0, with one warning
// naming the key; so Add never writes over a record.
//
// A record that is missing or damaged although its index is below the count reads as a project at that
// index with what could be read (empty boards for the rest), with one error line naming its key. It is not
// rewritten until the user saves or deletes that project; a delete of an earlier project moves it as it is.
class PrefsProjectRepository {
 public:
  static constexpr std::string_view ProjectKeyPrefix = "projects/project_";
  static constexpr std::string_view ProjectCountKey = "projects/count";

  // Add, Update and Delete raise ProjectStoreException when the store cannot be written.
  std::shared_ptr<Core::ProjectData> Add(std::string projectName, std::shared_ptr<Engine::Texture2D> board);
  // Out-of-range indices raise ArgumentOutOfRangeException for "index", with the index as message.
  void Update(const Core::ProjectData& projectData);
  // A new object on every call.
  std::shared_ptr<Core::ProjectData> Get(int index) const;
  // What calling Get for every index below a count read afresh before each step gives, with the same
  // log lines; the records are taken apart in parallel.
  std::vector<std::shared_ptr<Core::ProjectData>> GetAll() const;
  void Delete(int index);
  int Count() const;

 private:
  struct StoredProject {
    std::shared_ptr<Core::ProjectData> project;
    bool inWritersForm;  // its stored text is what writing it again would give
    bool damaged;
  };

  // What a record's text reads as; taking it apart may run on any thread.
  struct RecordRead {
    StoredRecord record;
    std::uint64_t boardPrint = 0;  // of a record in the writer's form, read to show
  };

  // The count, checked against the records, without the log line of Count.
  int CheckedCount() const;
  // What the records are read for. A record in the writer's form keeps, to be shown, its name, its
  // thumbnail and its board's print, for opening the board later; to be moved, its name alone, since
  // its text moves as it is stored.
  enum class ReadFor { Showing, Moving };
  // The records of indices from .. to - 1, read without log lines.
  std::vector<RecordRead> ReadRecords(int from, int to, ReadFor purpose = ReadFor::Showing) const;
  // Of a key whose value is, as it stands now, a record in the writer's form numbered for its place.
  void RememberWritersForm(const std::string& key) const;
  bool KnownInWritersForm(const std::string& key) const;
  // The project at a checked index from its record, with the log lines of reading it.
  StoredProject Fetch(int index, RecordRead read) const;
  // Update without the save, so that a delete commits all its moves at once.
  void Write(int index, std::string recordText);
  // Checks index, has store set the record under its key and logs the update.
  void Write(int index, const std::function<void(const std::string& key)>& store);
  void OverwriteProject(int indexFrom, int indexTo, RecordRead read);
  void MoveInWritersForm(int indexFrom, int indexTo);
  void MoveText(int indexFrom, int indexTo);

  mutable bool damagedCountReported = false;
  mutable std::map<std::string, std::uint64_t, std::less<>> seenInWritersForm_;  // key: the revision seen
};

}  // namespace Tabula::Landing::Infrastructure
