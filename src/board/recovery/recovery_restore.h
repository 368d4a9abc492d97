#pragma once

#include "src/board/recovery/recovery_files.h"
#include "src/board/recovery/recovery_writer.h"
#include "src/landing/projects/project_service.h"

namespace Tabula::Slate::Infrastructure {

// At start, before anything reads the store: a board kept by a run that did not end with a quit
// goes into the store, as an update of its project when the record at the noted index still has
// the noted name, else as a new drawing (also when its note cannot be read), and the save that
// stores it records its id under StoredBoards::Key; its files go once the store has saved it. A
// kept board whose id the store records already is only removed, so that a kill between the store
// and the removal, or files that cannot be removed, never store it twice. A kept board that cannot
// be read, is larger than a board may be, or makes the store fail for reasons of its own is set
// aside; one that the store cannot take (it cannot be written) stays for the next start, and the
// answer says so. Each of these says so in one line, and the start goes on.
RecoveryWriter::Start RestoreKeptBoard(const RecoveryFiles& files, Landing::Services::ProjectService& projects);

}  // namespace Tabula::Slate::Infrastructure
