#pragma once

#include "src/board/recovery/recovery_files.h"
#include "src/landing/projects/project_service.h"

namespace Tabula::Slate::Infrastructure {

// At start, before anything reads the store: a board kept by a run that did not end with a quit
// goes into the store, as an update of its project when the record at the noted index still has
// the noted name, else as a new drawing; its files go once the store has saved it. A kept board
// that cannot be read is set aside, and one that cannot be stored stays for the next start: either
// way with one error line, and the start goes on.
void RestoreKeptBoard(const RecoveryFiles& files, Landing::Services::ProjectService& projects);

}  // namespace Tabula::Slate::Infrastructure
