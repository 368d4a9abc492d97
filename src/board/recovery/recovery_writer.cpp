/*
 * Passes boards from the main thread to one worker through a single waiting slot, guarded by the
 * mutex together with the stop flag and the discard count. Keep fills the slot and wakes the
 * worker, which takes the job out and encodes and stages it without the lock, then takes the lock
 * again to put the files in place.
 */
#include "src/board/recovery/recovery_writer.h"

#include <exception>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/core/time.h"
#include "platform/engine/system/log.h"
#include "platform/engine/texture/texture2d.h"
#include "src/board/recovery/staged_file.h"

namespace Tabula::Slate::Infrastructure {
RecoveryWriter::RecoveryWriter(RecoveryFiles files, int boardWidth, int boardHeight)
    : files_(std::move(files)), width_(boardWidth), height_(boardHeight), worker_([this] { Run(); }) {}

RecoveryWriter::~RecoveryWriter() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wakeUp_.notify_one();
  worker_.join();
}

void RecoveryWriter::Keep(Core::Snapshot board, Services::BoardOwner owner) {
  // The null test comes first because the size is read through the pointer, and the casts keep the
  // product out of int arithmetic.
  if (!board || board->size() != static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_))
    throw Engine::ArgumentException(
        "A kept board has the board's " + std::to_string(width_) + " x " + std::to_string(height_) + " pixels",
        "board");
  auto pending = std::make_unique<Engine::PendingAnswer>(Engine::Time::realtimeSinceStartup());
  {
    const std::lock_guard lock(mutex_);
    // A board still waiting is replaced: its pending answer settles as it goes.
    waiting_ = Job{std::move(board), std::move(owner), discards_, std::move(pending)};
  }
  wakeUp_.notify_one();
}

void RecoveryWriter::Discard() {
  // Held through the removal: a write under way has either committed both files already, and they
  // go here, or finds the raised count and commits nothing.
  const std::lock_guard lock(mutex_);
  ++discards_;
  waiting_.reset();
  try {
    files_.Remove();
  } catch (const std::exception& error) {
    Engine::Log::Error(std::string("BoardRecovery -> the kept board could not be removed: ") + error.what());
  }
}

void RecoveryWriter::Run() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wakeUp_.wait(lock, [this] { return stopping_ || waiting_.has_value(); });
      // Tests the slot, not the stop flag, so a board handed over before the stop is still written
      // before the thread ends.
      if (!waiting_) return;
      job = std::move(*waiting_);
      waiting_.reset();
    }
    try {
      Write(job);
    } catch (const std::exception& error) {
      Engine::Log::Error(std::string("BoardRecovery -> the board could not be kept: ") + error.what());
    }
    // Reached after a failed write too, so a frame waiting for this answer is not held up by it.
    job.pending->Settle();
  }
}

void RecoveryWriter::Write(const Job& job) {
  // Through a board texture, so that the PNG is the one the store would make.
  Engine::Texture2D board(width_, height_, Engine::TextureFormat::RGB24, false);
  board.SetPixels32(*job.board);
  const std::vector<std::uint8_t> png = board.EncodeToPNG();
  const std::string note = RecoveryFiles::NoteText(job.owner);
  std::filesystem::create_directories(files_.Folder());
  StagedFile stagedNote(files_.Note(), std::span(reinterpret_cast<const std::uint8_t*>(note.data()), note.size()));
  StagedFile stagedBoard(files_.Board(), png);
  {
    // A discard since the hand-over wins: its drawing is in the store already.
    const std::lock_guard lock(mutex_);
    // A job taken at count 4 is dropped once a discard makes it 5; leaving here lets the staged
    // files' destructors delete them.
    if (job.discards != discards_) return;
    stagedNote.Commit();
    stagedBoard.Commit();
  }
  StagedFile::SyncFolder(files_.Folder());
}

}  // namespace Tabula::Slate::Infrastructure
