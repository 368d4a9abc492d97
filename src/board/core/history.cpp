#include "src/board/core/history.h"

#include <utility>

#include "platform/engine/system/exceptions.h"

namespace Tabula::Slate::Core {
namespace {

[[noreturn]] void ThrowIndexOutOfRange() {
  throw Engine::ArgumentOutOfRangeException("index", "Specified argument was out of the range of valid values.");
}

// Below 2 slots the ring arithmetic breaks down (and 0 would divide by zero).
std::size_t SlotCount(int capacity) {
  if (capacity < 2) throw Engine::ArgumentOutOfRangeException("capacity", "A history needs at least 2 slots.");
  return static_cast<std::size_t>(capacity);
}

}  // namespace

History::History(int capacity, Snapshot startSnapshot)
    : snapshots(SlotCount(capacity)), capacity(capacity), nextIndex(1), topIndex(1), bottomIndex(0) {
  snapshots[0] = std::move(startSnapshot);
}

void History::AddSnapshot(Snapshot snapshot) {
  snapshots[static_cast<std::size_t>(nextIndex)] = std::move(snapshot);
  nextIndex = Increase(nextIndex);
  topIndex = nextIndex;
  // A full ring gives up its oldest state; that slot is the one written next.
  if (bottomIndex == nextIndex) bottomIndex = Increase(bottomIndex);
  ReleaseUnreachable();
}

Snapshot History::Undo() {
  const int current = CurrentIndex();
  if (bottomIndex == current) ThrowIndexOutOfRange();
  nextIndex = current;
  return snapshots[static_cast<std::size_t>(CurrentIndex())];
}

Snapshot History::Redo() {
  if (nextIndex == topIndex) ThrowIndexOutOfRange();
  nextIndex = Increase(nextIndex);
  return snapshots[static_cast<std::size_t>(CurrentIndex())];
}

bool History::CanUndo() const { return bottomIndex != CurrentIndex(); }

bool History::CanRedo() const { return nextIndex != topIndex; }

int History::Increase(int number) const { return (number + 1) % capacity; }

int History::Decrease(int number) const { return (number - 1 + capacity) % capacity; }

int History::CurrentIndex() const { return Decrease(nextIndex); }

void History::ReleaseUnreachable() {
  // Right after an addition the reachable slots run from bottomIndex to the current one; the rest,
  // from nextIndex round to bottomIndex, hold only given-up or dropped states.
  for (int slot = nextIndex; slot != bottomIndex; slot = Increase(slot))
    snapshots[static_cast<std::size_t>(slot)].reset();
}

}  // namespace Tabula::Slate::Core
