/*
 * Turns a kept board into a stored project and answers what the writer has to know about it. The
 * board is read, looked up among the ids the store has recorded, decoded, stored together with its
 * own id, and only then removed. Failures to read, decode or store it are caught and logged here:
 * damage moves the files aside, while a store that cannot take the board leaves them in place and
 * marks them as held.
 */
#include "src/board/recovery/recovery_restore.h"

#include <exception>
#include <string>

#include "platform/engine/system/log.h"
#include "platform/engine/system/to_text.h"
#include "src/landing/projects/project_store_exception.h"
#include "src/landing/projects/record/new_project_name.h"
#include "src/landing/projects/record/project_data.h"

namespace Tabula::Slate::Infrastructure {
namespace {

using Engine::Log;
using Engine::ToText;
using Landing::Core::ProjectData;

constexpr const char* Kept = "BoardRecovery -> the board kept by the last run";

// The project the board belongs to, if the store still has it where the note says.
std::shared_ptr<ProjectData> StillStored(const Services::BoardOwner& owner, Landing::Services::ProjectService& projects) {
  // The range is tested before Get: with 3 projects, index 2 is looked up, while 3 or -1 makes the
  // board a new drawing, as does a note without an owner.
  if (!owner || owner->projectIndex < 0 || owner->projectIndex >= projects.Count()) return nullptr;
  auto project = projects.Get(owner->projectIndex);
  // The index alone proves nothing, since another record may stand there by now, and updating it
  // would replace that record's drawing.
  return project->ProjectName() == owner->projectName ? project : nullptr;
}

// Answers the index the board was stored at, and how.
std::string Store(const std::shared_ptr<Engine::Texture2D>& board, const Services::BoardOwner& owner,
                  const Landing::Infrastructure::SavedWith& mark, Landing::Services::ProjectService& projects) {
  if (auto project = StillStored(owner, projects)) {
    project->SetBoardTexture(board);
    projects.Update(*project, mark);
    return "updated project " + ToText(project->ProjectIndex());
  }
  const auto added = projects.Add(Landing::Core::NewProjectName(), board, mark);
  return "added as project " + ToText(added->ProjectIndex());
}

// A PNG holds at most 8 bytes a pixel (16-bit RGBA) and little else.
std::uint64_t LargestBoardFile() { return ProjectData::LargestBoardPixels() * 8 + 1024 * 1024; }

// Moves a kept board that will never store out of the way of the next starts, saying why.
void SetAside(const RecoveryFiles& files, const std::string& why) {
  // A failed move is only logged, as the callers go on with the start either way.
  try {
    const auto aside = files.SetAside();
    Log::Error(std::string(Kept) + " " + why + "; set aside as " + aside.string());
  } catch (const std::exception& error) {
    Log::Error(std::string(Kept) + " " + why + " nor set aside: " + error.what());
  }
}

}  // namespace

RecoveryWriter::Start RestoreKeptBoard(const RecoveryFiles& files, Landing::Services::ProjectService& projects) {
  RecoveryWriter::Start start;
  start.stored = StoredBoards::Parse(projects.SavedValue(StoredBoards::Key).value_or(""));
  std::optional<RecoveryFiles::KeptBoard> kept;
  try {
    kept = files.Read(LargestBoardFile());
  } catch (const RecoveryFileException& damaged) {
    SetAside(files, "cannot be read (" + damaged.Message() + ")");
    return start;
  } catch (const std::exception& error) {
    // Any failure other than damage, such as a folder that cannot be read, tells nothing about the
    // board itself, so its files are not moved.
    Log::Error(std::string(Kept) + " cannot be read: " + error.what());
    return start;
  }
  if (!kept) return start;
  // Set before the checks below, so that even a board that is later set aside keeps its number
  // from being given out again.
  start.highestNumber = kept->id.number;

  // Tested before decoding, as a board already stored needs only its files removed. If that fails,
  // the next start finds the same id and ends up here again.
  if (start.stored.Holds(kept->id)) {
    try {
      files.Remove();
      Log::Info(std::string(Kept) + " is in the store already; its files are removed");
    } catch (const std::exception& error) {
      Log::Info(std::string(Kept) + " is in the store already; its files cannot be removed (" + error.what() +
                ") and are left alone");
    }
    return start;
  }

  std::shared_ptr<Engine::Texture2D> board;
  try {
    board = kept->Decode(&ProjectData::CheckBoardSize);
  } catch (const RecoveryFileException& damaged) {
    SetAside(files, "cannot be read (" + damaged.Message() + ")");
    return start;
  }
  if (!kept->note.fault.empty())
    Log::Warning("BoardRecovery -> the note beside the board kept by the last run cannot be read (" +
                 kept->note.fault + "); the board is stored as a new drawing");

  // Kept apart from start.stored until the save has succeeded; a failed one must not leave the
  // writer believing that this id is in the store.
  const StoredBoards stored = start.stored.With(kept->id);
  std::string how;
  try {
    how = Store(board, kept->note.owner,
                Landing::Infrastructure::SavedWith{std::string(StoredBoards::Key), stored.Text()}, projects);
  } catch (const Landing::Infrastructure::ProjectStoreException& error) {
    // Only a failure of the store itself leads here, so the same board may well be stored at a
    // later start. Marking it held stops the writer from replacing the files before then.
    Log::Error(std::string(Kept) + " could not be stored: " + error.what() + "; it stays for the next start");
    start.held = true;
    return start;
  } catch (const std::exception& error) {
    // Not the store's doing: the board would fail the same way at every start.
    SetAside(files, "could not be stored (" + std::string(error.what()) + ")");
    return start;
  }
  start.stored = stored;
  Log::Info("BoardRecovery -> the drawing left open by the last run was stored: " + how);
  try {
    // Removal follows the save, because in the reverse order a run ending between the two would
    // lose the drawing.
    files.Remove();
  } catch (const std::exception& error) {
    Log::Warning(std::string("BoardRecovery -> the kept board could not be removed: ") + error.what() +
                 "; it is stored, and left alone from now on");
  }
  return start;
}

}  // namespace Tabula::Slate::Infrastructure
