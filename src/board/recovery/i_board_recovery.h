#pragma once

#include <optional>
#include <string>

#include "src/board/core/snapshot.h"

namespace Tabula::Slate::Services {

// The stored project a board belongs to, as the store knew it when the board was opened.
struct StoredProjectRef {
  int projectIndex = 0;
  std::string projectName;
  friend bool operator==(const StoredProjectRef&, const StoredProjectRef&) = default;
};

// Which project a kept board belongs to; nothing for a drawing not stored yet.
using BoardOwner = std::optional<StoredProjectRef>;

// Keeps the open board outside the preferences store while it changes, so that a run that ends
// without a quit (a kill) loses at most the stroke under way; the next start stores it.
class IBoardRecovery {
 public:
  virtual ~IBoardRecovery() = default;

  // The board as it is now. Returns at once; the board is written later, and only the latest of
  // boards kept in a row is. Throws ArgumentException for a board of another size than the board's.
  virtual void Keep(Core::Snapshot board, BoardOwner owner) = 0;
  // The drawing is in the store: the kept board goes, with any write still waiting or under way.
  virtual void Discard() = 0;
};

}  // namespace Tabula::Slate::Services
