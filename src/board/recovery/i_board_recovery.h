#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/engine/system/event.h"
#include "src/board/core/snapshot.h"
#include "src/landing/projects/prefs_project_repository.h"

namespace Tabula::Slate::Services {

// The stored project a board belongs to, as the store knew it when the board was opened.
struct StoredProjectRef {
  int projectIndex = 0;
  std::string projectName;
  friend bool operator==(const StoredProjectRef&, const StoredProjectRef&) = default;
};

// Which project a kept board belongs to; nothing for a drawing not stored yet.
using BoardOwner = std::optional<StoredProjectRef>;

// What the recovery file holds of the drawing open on the board.
enum class KeptState {
  Nothing,  // nothing was kept since the drawing opened: it has no changes to lose
  Latest,   // the board as it was last handed over
  Earlier,  // an earlier board of it: the later ones could not be written
  Lost,     // none of it: no board of it could be written
};

// A drawing the run ends without storing.
struct UnstoredDrawings {
  // The recovery file that holds one, which the next start stores.
  std::optional<std::filesystem::path> keptIn;
  // One that nothing holds.
  bool lost = false;
};

// Keeps the open board outside the preferences store while it changes, so that a run that ends
// without a quit (a kill) loses at most the stroke under way; the next start stores it, once: the
// save that stores the drawing also records which kept board it was (StoredMark).
class IBoardRecovery {
 public:
  virtual ~IBoardRecovery() = default;

  // The board as it is now. Returns at once; the board is written later, and only the latest of
  // boards kept in a row is. Throws ArgumentException for a board of another size than the board's.
  virtual void Keep(Core::Snapshot board, BoardOwner owner) = 0;
  // Raised on the main thread with a few words for the user ("the disk is full") when a board of the
  // drawing open now could not be kept.
  virtual Engine::Event<const std::string&>& OnKeepFailed() = 0;
  // What a store of the open drawing saves with it, so that the board kept of it counts as stored
  // once the save is done; nothing when no board of it may be on disk.
  virtual std::optional<Landing::Infrastructure::SavedWith> StoredMark() const = 0;
  // The drawing is in the store, with the StoredMark: the kept board goes, with any write still
  // waiting or under way.
  virtual void Discard() = 0;
  // Waits for the writes handed over, and says what the recovery file holds of the open drawing.
  virtual KeptState Settle() = 0;
  // Why the last board of the open drawing could not be kept, in a few words; empty when it was. After
  // Settle, for what it waited for.
  virtual std::string Failure() const = 0;
  // The drawing is left without being stored: what the recovery file holds of it stays for the next
  // start, and no later board is written over it in this run.
  virtual void Leave() = 0;
  // Where the kept board is written, for messages.
  virtual std::filesystem::path BoardFile() const = 0;
  // At the end of the run: the drawings it leaves unstored.
  virtual UnstoredDrawings Unstored() = 0;
};

}  // namespace Tabula::Slate::Services
