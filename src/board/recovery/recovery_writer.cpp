/*
 * Passes board snapshots from the main thread to one worker that encodes and writes them, and
 * answers how much of the open drawing has reached the files. Keep fills a single waiting place,
 * Run empties it, and Write stages the files without the lock but commits them under it. Counters
 * guarded by mutex_ tell what a finished write still means: the session names its drawing, handed_
 * and landed_ show how far the files lag behind, and discards_ decides whether it may be put in
 * place.
 */
#include "src/board/recovery/recovery_writer.h"

#include <algorithm>
#include <cerrno>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/core/time.h"
#include "platform/engine/system/log.h"
#include "platform/engine/texture/texture2d.h"
#include "platform/reactive/main_thread_dispatcher.h"

namespace Tabula::Slate::Infrastructure {
namespace {

using Engine::Files::FileException;
using Services::KeptState;

constexpr const char* HeldReason = "the recovery file holds another drawing that is not stored yet";

// In a few words for the user.
std::string ReasonFor(const FileException& error) {
  if (error.Found() != Engine::Files::EntryKind::Nothing)
    return std::string(Engine::Files::Describe(error.Found())) + " stands where the recovery file goes";
  switch (error.Error()) {
    case EACCES:
    case EPERM:
    case EROFS:
      return "the recovery folder cannot be written";
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return "the disk is full";
    case EIO:
      return "the disk could not be written";
    default:
      return "the recovery file could not be written";
  }
}

}  // namespace

// Numbering starts past both sources: with 5 the highest in the store and 7 on the kept board, the
// next drawing gets 8. A reused number would make the next start take an unsaved board for a
// stored one and remove it.
RecoveryWriter::RecoveryWriter(RecoveryFiles files, int boardWidth, int boardHeight, Start start)
    : files_(std::move(files)),
      width_(boardWidth),
      height_(boardHeight),
      stored_(start.stored),
      nextNumber_(std::max(start.stored.HighestNumber(), start.highestNumber) + 1),
      held_(start.held),
      worker_([this] { Run(); }) {}

RecoveryWriter::RecoveryWriter(RecoveryFiles files, int boardWidth, int boardHeight)
    : RecoveryWriter(std::move(files), boardWidth, boardHeight, Start{}) {}

RecoveryWriter::~RecoveryWriter() {
  {
    // Set under the lock, so the worker cannot miss the wake-up between testing its condition and
    // going to sleep.
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wakeUp_.notify_one();
  worker_.join();
}

void RecoveryWriter::Keep(Core::Snapshot board, Services::BoardOwner owner) {
  // The sides are widened before they are multiplied, so the product cannot overflow an int.
  if (!board || board->size() != static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_))
    throw Engine::ArgumentException(
        "A kept board has the board's " + std::to_string(width_) + " x " + std::to_string(height_) + " pixels",
        "board");
  // The first board of a drawing takes the number and later ones reuse it. While the files are
  // held none is taken, and number_ stays 0.
  if (!drawingKept_) {
    drawingKept_ = true;
    if (!held_) number_ = nextNumber_++;
  }
  if (held_) {
    std::uint64_t session = 0;
    {
      const std::lock_guard lock(mutex_);
      // Counted although it is never written, so that StateLocked answers Lost and not Nothing.
      ++handed_;
      failure_ = HeldReason;
      session = session_;
    }
    return Tell(session, HeldReason);
  }
  auto pending = std::make_unique<Engine::PendingAnswer>(Engine::Time::realtimeSinceStartup());
  {
    const std::lock_guard lock(mutex_);
    // A board still waiting is replaced: its pending answer settles as it goes.
    waiting_ = Job{std::move(board), std::move(owner), number_, session_, ++handed_, discards_, std::move(pending)};
  }
  wakeUp_.notify_one();
}

std::optional<Landing::Infrastructure::SavedWith> RecoveryWriter::StoredMark() const {
  // While the files are held, or before a first board is kept, no kept file belongs to this
  // drawing, so there is no id to save with it.
  if (held_ || number_ == 0) return std::nullopt;
  return Landing::Infrastructure::SavedWith{std::string(StoredBoards::Key),
                                            stored_.With(KeptBoardId::Numbered(number_)).Text()};
}

void RecoveryWriter::Discard() {
  {
    const std::lock_guard lock(mutex_);
    // A job the worker has already taken carries the old count: stamped 2, it finds 3 in Write and
    // is dropped. Removing the files under the same lock keeps a commit from slipping in after the
    // removal.
    ++discards_;
    waiting_.reset();
    // Held files are another drawing's, which is not stored.
    if (!held_) {
      try {
        files_.Remove();
      } catch (const std::exception& error) {
        Engine::Log::Error(std::string("BoardRecovery -> the kept board could not be removed: ") + error.what());
      }
    }
  }
  // Must precede EndDrawing, which sets number_ back to 0.
  if (number_ != 0) stored_ = stored_.With(KeptBoardId::Numbered(number_));
  EndDrawing();
}

KeptState RecoveryWriter::Settle() {
  std::unique_lock lock(mutex_);
  // The worker empties waiting_ and sets writing_ under one lock, so no job in between can be
  // overlooked.
  idle_.wait(lock, [this] { return !waiting_ && !writing_; });
  return StateLocked();
}

std::string RecoveryWriter::Failure() const {
  const std::lock_guard lock(mutex_);
  return failure_;
}

KeptState RecoveryWriter::StateLocked() const {
  // With 3 boards handed over, landed_ at 3 gives Latest, at 2 Earlier and at 0 Lost.
  if (handed_ == 0) return KeptState::Nothing;
  if (landed_ == handed_) return KeptState::Latest;
  return landed_ > 0 ? KeptState::Earlier : KeptState::Lost;
}

void RecoveryWriter::Leave() {
  // Settled first, because EndDrawing clears the counters that the answer is drawn from.
  const KeptState kept = Settle();
  if (kept == KeptState::Latest || kept == KeptState::Earlier) held_ = true;
  if (kept == KeptState::Lost) lostOnLeave_ = true;
  EndDrawing();
}

Services::UnstoredDrawings RecoveryWriter::Unstored() {
  const KeptState kept = Settle();
  Services::UnstoredDrawings unstored;
  // Both answers can apply at once: the files may hold an earlier drawing while the boards of the
  // open one were refused.
  if (held_ || kept == KeptState::Latest || kept == KeptState::Earlier) unstored.keptIn = files_.Board();
  unstored.lost = lostOnLeave_ || kept == KeptState::Lost;
  return unstored;
}

void RecoveryWriter::EndDrawing() {
  {
    const std::lock_guard lock(mutex_);
    // From here on, a failure reported for the old session matches neither this count nor the one
    // in notices_, and is dropped.
    ++session_;
    handed_ = 0;
    landed_ = 0;
    failure_.clear();
    notices_->session = session_;
  }
  drawingKept_ = false;
  number_ = 0;
}

void RecoveryWriter::Tell(std::uint64_t session, std::string reason) {
  Rx::MainThreadDispatcher::Post(
      [notices = std::weak_ptr<Notices>(notices_), session, reason = std::move(reason)] {
        const auto alive = notices.lock();
        if (alive && alive->session == session) alive->keepFailed.Raise(reason);
      });
}

void RecoveryWriter::Run() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wakeUp_.wait(lock, [this] { return stopping_ || waiting_.has_value(); });
      // A stop is obeyed only when nothing waits, so the last board handed over is still written.
      if (!waiting_) return;
      job = std::move(*waiting_);
      waiting_.reset();
      writing_ = true;
    }
    std::string reason;
    try {
      Write(job);
    } catch (const FileException& error) {
      Engine::Log::Error(std::string("BoardRecovery -> the board could not be kept: ") + error.what());
      reason = ReasonFor(error);
    } catch (const std::exception& error) {
      Engine::Log::Error(std::string("BoardRecovery -> the board could not be kept: ") + error.what());
      reason = "the recovery file could not be written";
    }
    // The failure is recorded before writing_ is cleared, so a caller returning from Settle
    // already finds it in Failure.
    if (!reason.empty()) {
      {
        const std::lock_guard lock(mutex_);
        if (job.session == session_) failure_ = reason;
      }
      Tell(job.session, reason);
    }
    {
      const std::lock_guard lock(mutex_);
      writing_ = false;
    }
    idle_.notify_all();
    // Comes last, after a failure has been posted to the main thread, so whoever waits for this
    // answer does not get ahead of the report.
    job.pending->Settle();
  }
}

void RecoveryWriter::Write(const Job& job) {
  // Through a board texture, so that the PNG is the one the store would make.
  Engine::Texture2D board(width_, height_, Engine::TextureFormat::RGB24, false);
  board.SetPixels32(*job.board);
  const std::vector<std::uint8_t> png = board.EncodeToPNG();
  RecoveryFiles::Staged staged = files_.Stage(job.number, job.owner, png);
  {
    // A discard since the hand-over wins: its drawing is in the store already.
    const std::lock_guard lock(mutex_);
    // Checked under the same lock as the commit, leaving no gap for a discard between the two.
    if (job.discards != discards_) return;
    staged.Commit();
    if (job.session == session_) {
      landed_ = std::max(landed_, job.sequence);
      // An older board landing while a newer one waits leaves the failure standing; only the
      // latest one clears it.
      if (landed_ == handed_) failure_.clear();
    }
  }
  // Done after the lock is released, so the main thread does not wait for the disk here.
  staged.Sync();
}

}  // namespace Tabula::Slate::Infrastructure
