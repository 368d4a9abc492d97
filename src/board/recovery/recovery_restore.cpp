/*
 * Moves a kept board from the recovery files into the project store in three steps: read it, store
 * it, then remove the files. Failures are caught and logged step by step, and what happens to the
 * files depends on the step that failed, so the order must stay as it is.
 */
#include "src/board/recovery/recovery_restore.h"

#include <exception>
#include <string>

#include "platform/engine/system/log.h"
#include "platform/engine/system/to_text.h"
#include "src/landing/projects/record/new_project_name.h"

namespace Tabula::Slate::Infrastructure {
namespace {

using Engine::Log;
using Engine::ToText;

// The project the board belongs to, if the store still has it where the note says.
std::shared_ptr<Landing::Core::ProjectData> StillStored(const Services::BoardOwner& owner,
                                                        Landing::Services::ProjectService& projects) {
  // An index outside the store, such as 3 with three projects, gives null, and Store then adds a
  // new drawing.
  if (!owner || owner->projectIndex < 0 || owner->projectIndex >= projects.Count()) return nullptr;
  auto project = projects.Get(owner->projectIndex);
  // Another project may have come to stand at the index; with a different name it is not
  // overwritten.
  return project->ProjectName() == owner->projectName ? project : nullptr;
}

// Answers the index the board was stored at, and how.
std::string Store(const RecoveryFiles::KeptBoard& kept, Landing::Services::ProjectService& projects) {
  if (auto project = StillStored(kept.owner, projects)) {
    project->SetBoardTexture(kept.board);
    projects.Update(*project);
    return "updated project " + ToText(project->ProjectIndex());
  }
  const auto added = projects.Add(Landing::Core::NewProjectName(), kept.board);
  return "added as project " + ToText(added->ProjectIndex());
}

}  // namespace

void RestoreKeptBoard(const RecoveryFiles& files, Landing::Services::ProjectService& projects) {
  std::optional<RecoveryFiles::KeptBoard> kept;
  try {
    kept = files.Read();
  } catch (const RecoveryFileException& damaged) {
    // Has its own try because an exception thrown inside a handler is not caught by the handlers
    // beside it.
    try {
      const auto aside = files.SetAside();
      Log::Error("BoardRecovery -> the board kept by the last run cannot be read (" + damaged.Message() +
                 "); set aside as " + aside.string());
    } catch (const std::exception& error) {
      Log::Error("BoardRecovery -> the board kept by the last run cannot be read (" + damaged.Message() +
                 ") nor set aside: " + error.what());
    }
    return;
  } catch (const std::exception& error) {
    // Not known to be damaged, so the files stay in place and the next start reads them again.
    Log::Error(std::string("BoardRecovery -> the board kept by the last run cannot be read: ") + error.what());
    return;
  }
  if (!kept) return;

  std::string stored;
  try {
    stored = Store(*kept, projects);
  } catch (const std::exception& error) {
    Log::Error(std::string("BoardRecovery -> the board kept by the last run could not be stored: ") + error.what() +
               "; it stays for the next start");
    return;
  }
  Log::Info("BoardRecovery -> the drawing left open by the last run was stored: " + stored);
  try {
    // Reached only once Store has returned; removing the files earlier would lose the drawing if
    // storing threw.
    files.Remove();
  } catch (const std::exception& error) {
    Log::Error(std::string("BoardRecovery -> the kept board could not be removed: ") + error.what());
  }
}

}  // namespace Tabula::Slate::Infrastructure
