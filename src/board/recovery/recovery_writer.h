#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/engine/system/pending_answers.h"
#include "src/board/recovery/i_board_recovery.h"
#include "src/board/recovery/kept_board_ids.h"
#include "src/board/recovery/recovery_files.h"

namespace Tabula::Slate::Infrastructure {

// Keeps the board in the recovery files from a worker thread of its own: the main thread only
// hands over the snapshot it already holds, and the worker encodes it as PNG, writes it and puts
// it in place. A board kept while another is being written waits; a newer one replaces it. A
// headless run's frame waits for the writes handed over before it (PendingAnswer), so that its
// files are the same on every run.
//
// Every board of one open drawing carries the same number, larger than any before it. A write that
// fails is logged and told to the main thread (OnKeepFailed) in the frame after it. Once the files
// hold a drawing that is not stored (the start could not store it, or the user left it), nothing is
// written over them for the rest of the run.
class RecoveryWriter final : public Services::IBoardRecovery {
 public:
  // How the start left the kept files.
  struct Start {
    // What the store holds of kept boards.
    StoredBoards stored;
    // The highest number of a kept board the start saw.
    std::uint64_t highestNumber = 0;
    // The files hold a drawing the start could not store.
    bool held = false;
  };

  RecoveryWriter(RecoveryFiles files, int boardWidth, int boardHeight, Start start);
  // As after a start that found nothing kept and nothing stored.
  RecoveryWriter(RecoveryFiles files, int boardWidth, int boardHeight);
  // Writes the board still waiting, if any, then stops the worker.
  ~RecoveryWriter() override;
  RecoveryWriter(const RecoveryWriter&) = delete;
  RecoveryWriter& operator=(const RecoveryWriter&) = delete;

  // Everything below runs on the main thread.
  void Keep(Core::Snapshot board, Services::BoardOwner owner) override;
  Engine::Event<const std::string&>& OnKeepFailed() override { return notices_->keepFailed; }
  std::optional<Landing::Infrastructure::SavedWith> StoredMark() const override;
  // Waits at most for the renames of a write under way, never for its encoding.
  void Discard() override;
  Services::KeptState Settle() override;
  std::string Failure() const override;
  void Leave() override;
  std::filesystem::path BoardFile() const override { return files_.Board(); }
  Services::UnstoredDrawings Unstored() override;

 private:
  struct Job {
    Core::Snapshot board;
    Services::BoardOwner owner;
    std::uint64_t number = 0;
    // The drawing it belongs to, and its place among the boards handed over for it.
    std::uint64_t session = 0;
    std::uint64_t sequence = 0;
    // The discards before it; a write whose number is behind is not put in place.
    std::uint64_t discards = 0;
    std::unique_ptr<Engine::PendingAnswer> pending;
  };
  // The main thread's side of a failure, which may be gone when the failure arrives.
  struct Notices {
    Engine::Event<const std::string&> keepFailed;
    std::uint64_t session = 0;
  };

  void Run();
  void Write(const Job& job);
  // From either thread: the failure reaches the main thread if its drawing is still the open one.
  void Tell(std::uint64_t session, std::string reason);
  Services::KeptState StateLocked() const;
  void EndDrawing();

  const RecoveryFiles files_;
  const int width_;
  const int height_;

  // Main thread only.
  StoredBoards stored_;
  std::uint64_t nextNumber_;
  std::uint64_t number_ = 0;
  bool drawingKept_ = false;  // a board of the open drawing was handed over
  bool held_ = false;
  bool lostOnLeave_ = false;
  std::shared_ptr<Notices> notices_ = std::make_shared<Notices>();

  mutable std::mutex mutex_;
  std::condition_variable wakeUp_;
  std::condition_variable idle_;
  std::optional<Job> waiting_;
  bool writing_ = false;
  std::uint64_t session_ = 0;
  std::uint64_t handed_ = 0;
  std::uint64_t landed_ = 0;
  std::string failure_;
  std::uint64_t discards_ = 0;
  bool stopping_ = false;
  // Last: it starts once everything it uses is there.
  std::thread worker_;
};

}  // namespace Tabula::Slate::Infrastructure
