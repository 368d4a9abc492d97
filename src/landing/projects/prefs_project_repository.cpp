#include "src/landing/projects/prefs_project_repository.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>

#include "platform/engine/preferences/preferences.h"
#include "platform/engine/system/exceptions.h"
#include "platform/engine/system/log.h"
#include "platform/engine/system/to_text.h"
#include "src/landing/projects/record/project_data_json.h"
#include "src/landing/projects/project_store_exception.h"
#include "src/landing/projects/record/stored_record_reader.h"

namespace Tabula::Landing::Infrastructure {
namespace {

using Core::ProjectData;
using Engine::Log;
using Engine::Preferences;
using Engine::ToText;

std::string ProjectKey(int index) { return std::string(PrefsProjectRepository::ProjectKeyPrefix) + ToText(index); }

void CheckIndex(int index, int count) {
  if (index < 0 || index >= count) throw Engine::ArgumentOutOfRangeException("index", ToText(index));
}

// Whole, in the writer's exact form and numbered for index: such a record moves as its text.
bool InWritersFormAt(const StoredRecord& record, int index) {
  return record.fault.empty() && record.canonical && record.projectIndex == index;
}

void LogRead(const std::string& key) { Log::Info("ProjectRepository.Get -> projKey = '" + key + "'"); }

void LogBroken(const std::string& key, const std::string& reason) {
  Log::Error("ProjectRepository.Get -> broken record '" + key + "': " + reason);
}

std::string RecordText(const ProjectData& project) {
  return ProjectDataJson::Write(project.ProjectIndex(), project.ProjectName(), project.BoardStr(),
                                project.ThumbnailStr());
}

// Tells a board text from any other that may come to be stored under the same key; not proof against
// texts made to collide. Four independent lanes of eight bytes keep it near memory speed.
std::uint64_t Fingerprint(std::string_view text) {
  constexpr std::uint64_t Multiplier = 0x9E3779B97F4A7C15ull;
  std::uint64_t lanes[4] = {text.size(), 1, 2, 3};
  std::size_t at = 0;
  for (; at + 32 <= text.size(); at += 32) {
    for (int lane = 0; lane < 4; ++lane) {
      std::uint64_t word = 0;
      std::memcpy(&word, text.data() + at + 8 * lane, 8);
      lanes[lane] = std::rotl((lanes[lane] ^ word) * Multiplier, 29);
    }
  }
  std::uint64_t print = lanes[0] ^ std::rotl(lanes[1], 16) ^ std::rotl(lanes[2], 32) ^ std::rotl(lanes[3], 48);
  for (; at < text.size(); ++at) print = std::rotl((print ^ static_cast<unsigned char>(text[at])) * Multiplier, 29);
  return print;
}

// The board of a record read for the list, read again from the store when it is opened: only if the
// key still holds the same board, since a later delete or save may have put another record there.
Core::ProjectData::BoardReader ReadBoardLater(std::string key, std::uint64_t print) {
  return [key = std::move(key), print]() -> std::optional<Core::SharedText> {
    const auto text = Preferences::GetSharedString(key);
    if (!text) return std::nullopt;
    StoredRecord record = StoredRecordReader::Read(text);
    if (!record.fault.empty() || Fingerprint(record.boardStr.View()) != print) return std::nullopt;
    return std::move(record.boardStr);
  };
}

// The start of a record in the writer's own form, up to the end of its index digits.
std::string IndexMember(int index) { return std::string(ProjectDataJson::IndexMember) + ToText(index) + ","; }

// The int under the count key (0 when absent); nothing when it holds another type.
std::optional<int> StoredCount() {
  const std::string_view key = PrefsProjectRepository::ProjectCountKey;
  if (!Preferences::HasKey(key)) return 0;
  // The store answers the default for a value of another type, so two defaults tell an int apart.
  const int value = Preferences::GetInt(key, 0);
  if (value != Preferences::GetInt(key, -1)) return std::nullopt;
  return value;
}

// A count agrees with the records when it covers no more than there are, the last one it covers is
// there and the next one is not.
bool AgreesWithRecords(int count) {
  if (count < 0) return false;
  if (static_cast<std::size_t>(count) > Preferences::CountKeysWithPrefix(PrefsProjectRepository::ProjectKeyPrefix))
    return false;
  return (count == 0 || Preferences::HasKey(ProjectKey(count - 1))) && !Preferences::HasKey(ProjectKey(count));
}

// Writes the pending changes of one operation; on failure the store is as it was before it.
void Commit(const char* operation) {
  try {
    Preferences::Save();
  } catch (const Engine::PreferencesException& error) {
    Log::Error(std::string("ProjectRepository.") + operation + " -> not stored: " + error.Message());
    throw ProjectStoreException(error);
  }
}

}  // namespace

int PrefsProjectRepository::Count() const {
  const int count = CheckedCount();
  Log::Info("ProjectRepository.Count -> count = '" + ToText(count) + "'");
  return count;
}

int PrefsProjectRepository::CheckedCount() const {
  const std::optional<int> stored = StoredCount();
  if (stored && AgreesWithRecords(*stored)) return *stored;
  // The work is bounded by the records present, whatever the stored count.
  int consecutive = 0;
  while (Preferences::HasKey(ProjectKey(consecutive))) ++consecutive;
  if (!damagedCountReported) {
    damagedCountReported = true;
    Log::Warning("ProjectRepository.Count -> '" + std::string(ProjectCountKey) +
                 "' does not agree with the stored records; read as " + ToText(consecutive) +
                 ", the consecutive records from index 0");
  }
  return consecutive;
}

std::shared_ptr<ProjectData> PrefsProjectRepository::Add(std::string projectName,
                                                         std::shared_ptr<Engine::Texture2D> board) {
  const int count = Count();
  auto project = std::make_shared<ProjectData>(count, std::move(projectName), std::move(board));
  const std::string key = ProjectKey(count);
  Preferences::SetString(key, RecordText(*project));
  RememberWritersForm(key);
  Log::Info("ProjectRepository.Add -> " + key + " = 'projectDataJson'");
  Preferences::SetInt(ProjectCountKey, count + 1);
  Log::Info("ProjectRepository.Add -> " + std::string(ProjectCountKey) + " = " + ToText(count + 1));
  Commit("Add");
  return project;
}

void PrefsProjectRepository::Update(const ProjectData& projectData) {
  Write(projectData.ProjectIndex(), RecordText(projectData));
  Commit("Update");
}

std::shared_ptr<ProjectData> PrefsProjectRepository::Get(int index) const {
  CheckIndex(index, Count());
  return Fetch(index, ReadRecords(index, index + 1).front()).project;
}

std::vector<std::shared_ptr<ProjectData>> PrefsProjectRepository::GetAll() const {
  // A few records at a time: only their thumbnails stay, so the texts in memory at once are few.
  constexpr int RecordsAtOnce = 8;
  std::vector<std::shared_ptr<ProjectData>> projects;
  std::vector<RecordRead> reads;
  int readFrom = 0;
  for (int index = 0; index < Count(); ++index) {
    CheckIndex(index, Count());
    if (index - readFrom >= static_cast<int>(reads.size())) {
      readFrom = index;
      reads = ReadRecords(index, std::max(index + 1, std::min(index + RecordsAtOnce, CheckedCount())));
    }
    projects.push_back(Fetch(index, std::move(reads[static_cast<std::size_t>(index - readFrom)])).project);
  }
  return projects;
}

void PrefsProjectRepository::Delete(int index) {
  const int count = Count();
  CheckIndex(index, count);
  // A few records at a time: a record in the writer's form moves without its text being copied, so
  // only the records being checked are in memory. Records seen in that form since they last changed,
  // as the list shown before a delete has seen them, are not read again.
  constexpr int RecordsAtOnce = 16;
  for (int from = index + 1; from < count; from += RecordsAtOnce) {
    const int to = std::min(from + RecordsAtOnce, count);
    bool known = true;
    for (int at = from; at < to && known; ++at) known = KnownInWritersForm(ProjectKey(at));
    std::vector<RecordRead> moved = known ? std::vector<RecordRead>() : ReadRecords(from, to, ReadFor::Moving);
    for (int indexFrom = from; indexFrom < to; ++indexFrom) {
      if (known)
        MoveInWritersForm(indexFrom, indexFrom - 1);
      else
        OverwriteProject(indexFrom, indexFrom - 1, std::move(moved[static_cast<std::size_t>(indexFrom - from)]));
    }
  }
  Preferences::DeleteKey(ProjectKey(count - 1));
  Preferences::SetInt(ProjectCountKey, count - 1);
  Commit("Delete");
}

std::vector<PrefsProjectRepository::RecordRead> PrefsProjectRepository::ReadRecords(int from, int to,
                                                                                   ReadFor purpose) const {
  std::vector<RecordRead> reads(static_cast<std::size_t>(std::max(0, to - from)));
  std::vector<std::string> keys;
  for (int index = from; index < to; ++index) keys.push_back(ProjectKey(index));
  std::vector<bool> absent(keys.size(), false);
  // A record numbered for another place is read whole, since it shows as damaged, with all it holds.
  const auto takeApart = [purpose](std::string_view text, int index) {
    RecordRead read;
    try {
      const auto inPlace = StoredRecordReader::ReadInPlace(text);
      if (!inPlace || inPlace->projectIndex != index) {
        read.record = StoredRecordReader::Read(std::make_shared<const std::string>(text));
        return read;
      }
      StoredRecord& record = read.record;
      record.projectIndex = inPlace->projectIndex;
      record.projectName = std::string(inPlace->projectName);
      record.canonical = true;
      if (purpose == ReadFor::Showing) {
        record.thumbnailStr = Core::SharedText(std::string(inPlace->thumbnailStr));
        read.boardPrint = Fingerprint(inPlace->boardStr);
      }
    } catch (const std::exception& error) {
      // Whatever goes wrong with one record, the others still show.
      read.record = {};
      read.record.fault = error.what();
    }
    return read;
  };
  // Each record is taken apart on the thread that read it, while its text is in that core's cache; the
  // text itself is not kept.
  Preferences::ReadStrings(keys, [&](std::size_t i, const Engine::StringRead& got) {
    if (got.failure)
      reads[i].record.fault = got.failure->what();
    else if (got.text)
      reads[i] = takeApart(*got.text, from + static_cast<int>(i));
    else
      absent[i] = true;
  });
  for (std::size_t i = 0; i < reads.size(); ++i) {
    if (!absent[i]) continue;
    if (Preferences::HasKey(keys[i]))
      reads[i] = takeApart("", from + static_cast<int>(i));  // a value of another type reads as no text at all
    else
      reads[i].record.fault = "the record is missing";
  }
  for (std::size_t i = 0; i < reads.size(); ++i) {
    if (InWritersFormAt(reads[i].record, from + static_cast<int>(i))) RememberWritersForm(keys[i]);
  }
  return reads;
}

void PrefsProjectRepository::RememberWritersForm(const std::string& key) const {
  seenInWritersForm_[key] = Preferences::Revision(key);
}

bool PrefsProjectRepository::KnownInWritersForm(const std::string& key) const {
  const auto seen = seenInWritersForm_.find(key);
  return seen != seenInWritersForm_.end() && seen->second == Preferences::Revision(key);
}

PrefsProjectRepository::StoredProject PrefsProjectRepository::Fetch(int index, RecordRead read) const {
  const std::string key = ProjectKey(index);
  LogRead(key);

  StoredRecord& record = read.record;
  const bool inWritersForm = InWritersFormAt(record, index);
  // Taken as it stands, a record numbered for another place would be saved over that other project.
  if (record.fault.empty() && record.projectIndex != index)
    record.fault = "it holds projectIndex " + ToText(record.projectIndex);

  // A whole record keeps only its name and thumbnail; the board stays in the store until it is opened.
  auto project = inWritersForm
                     ? std::make_shared<ProjectData>(index, std::move(record.projectName),
                                                     ReadBoardLater(key, read.boardPrint), std::move(record.thumbnailStr))
                     : std::make_shared<ProjectData>(index, std::move(record.projectName), std::move(record.boardStr),
                                                     std::move(record.thumbnailStr));
  if (!record.fault.empty()) {
    LogBroken(key, record.fault);
    return {std::move(project), false, true};
  }
  project->OnImageBroken.Subscribe([key](const std::string& reason) { LogBroken(key, reason); });
  return {std::move(project), inWritersForm, false};
}

void PrefsProjectRepository::Write(int index, std::string recordText) {
  Write(index, [&](const std::string& key) {
    Preferences::SetString(key, std::move(recordText));
    RememberWritersForm(key);
  });
}

void PrefsProjectRepository::Write(int index, const std::function<void(const std::string& key)>& store) {
  CheckIndex(index, Count());
  const std::string key = ProjectKey(index);
  store(key);
  Log::Info("ProjectRepository.Update -> " + key + " = 'projectDataJson'");
}

// A record in the writer's form moves as its text: only the index digits change, the images are not
// encoded anew. This is what writing it again would give. The log lines are those of reading it and
// writing it again.
void PrefsProjectRepository::MoveInWritersForm(int indexFrom, int indexTo) {
  CheckIndex(indexFrom, Count());
  LogRead(ProjectKey(indexFrom));
  MoveText(indexFrom, indexTo);
}

void PrefsProjectRepository::MoveText(int indexFrom, int indexTo) {
  Write(indexTo, [&](const std::string& key) {
    Preferences::SetStringWithNewStart(key, ProjectKey(indexFrom), IndexMember(indexFrom).size(),
                                       IndexMember(indexTo));
    RememberWritersForm(key);
  });
}

void PrefsProjectRepository::OverwriteProject(int indexFrom, int indexTo, RecordRead read) {
  CheckIndex(indexFrom, Count());
  StoredProject stored = Fetch(indexFrom, std::move(read));
  if (stored.inWritersForm) return MoveText(indexFrom, indexTo);
  if (!stored.damaged) {
    stored.project->ChangeIndex(indexTo);
    Write(indexTo, RecordText(*stored.project));
    return;
  }
  // A damaged record moves as it is: only the user's own save or delete of it may replace it.
  const std::string from = ProjectKey(indexFrom);
  const std::string to = ProjectKey(indexTo);
  if (Preferences::HasKey(from))
    Preferences::SetString(to, Preferences::GetString(from));
  else
    Preferences::DeleteKey(to);
  Log::Info("ProjectRepository.Delete -> broken record '" + from + "' moved unchanged to '" + to + "'");
}

}  // namespace Tabula::Landing::Infrastructure
