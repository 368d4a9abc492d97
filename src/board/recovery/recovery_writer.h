#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/engine/system/pending_answers.h"
#include "src/board/recovery/i_board_recovery.h"
#include "src/board/recovery/recovery_files.h"

namespace Tabula::Slate::Infrastructure {

// Keeps the board in the recovery files from a worker thread of its own: the main thread only
// hands over the snapshot it already holds, and the worker encodes it as PNG, writes it and puts
// it in place. A board kept while another is being written waits; a newer one replaces it. A
// headless run's frame waits for the writes handed over before it (PendingAnswer), so that its
// files are the same on every run.
class RecoveryWriter final : public Services::IBoardRecovery {
 public:
  RecoveryWriter(RecoveryFiles files, int boardWidth, int boardHeight);
  // Writes the board still waiting, if any, then stops the worker.
  ~RecoveryWriter() override;
  RecoveryWriter(const RecoveryWriter&) = delete;
  RecoveryWriter& operator=(const RecoveryWriter&) = delete;

  // Main thread.
  void Keep(Core::Snapshot board, Services::BoardOwner owner) override;
  // Main thread. Waits at most for the renames of a write under way, never for its encoding.
  void Discard() override;

 private:
  struct Job {
    Core::Snapshot board;
    Services::BoardOwner owner;
    // The discards before it; a write whose number is behind is not put in place.
    std::uint64_t discards = 0;
    std::unique_ptr<Engine::PendingAnswer> pending;
  };

  void Run();
  void Write(const Job& job);

  const RecoveryFiles files_;
  const int width_;
  const int height_;
  std::mutex mutex_;
  std::condition_variable wakeUp_;
  std::optional<Job> waiting_;
  std::uint64_t discards_ = 0;
  bool stopping_ = false;
  // Last: it starts once everything it uses is there.
  std::thread worker_;
};

}  // namespace Tabula::Slate::Infrastructure
