#pragma once

#include <vector>

#include "src/board/core/snapshot.h"

namespace Tabula::Slate::Core {

// The recent states of the board in a ring of capacity slots: the current board, the states before it
// that can be undone to and, after an undo, those that can be redone to. At most capacity - 1 states
// are reachable at once. Snapshots are kept and handed back as they were given.
class History {
 public:
  // The start snapshot is the current state. A capacity below 2 is not supported.
  History(int capacity, Snapshot startSnapshot);

  // The new current state, after the present one; every state that could have been redone is dropped.
  void AddSnapshot(Snapshot snapshot);
  // Step back or forward one state and return the snapshot now current. Without a state to go to they
  // throw ArgumentOutOfRangeException naming "index" and change nothing.
  Snapshot Undo();
  Snapshot Redo();
  bool CanUndo() const;
  bool CanRedo() const;

 private:
  int Increase(int number) const;
  int Decrease(int number) const;
  int CurrentIndex() const;
  // Lets go of the snapshots no index can reach any more, so that at most the reachable ones stay alive.
  void ReleaseUnreachable();

  std::vector<Snapshot> snapshots;
  int capacity;
  // The slot the next snapshot goes to; the slot before it holds the board on show.
  int nextIndex;
  // One past the newest state that can be redone to.
  int topIndex;
  // The oldest slot that can still be returned to.
  int bottomIndex;
};

}  // namespace Tabula::Slate::Core
