/*
 * Stands in for the board's recovery: the requests that change or settle it go into one list in
 * order, and its answers are plain fields that a test sets beforehand. It writes nothing to disk;
 * the path it gives is just a text for messages.
 */
#pragma once

#include <string>
#include <vector>

#include "src/board/recovery/i_board_recovery.h"

namespace Tabula::Slate::Testing {

// Records what the board asked of the recovery, in order; what it answers is the test's to set.
class RecordingBoardRecovery final : public Services::IBoardRecovery {
 public:
  struct Call {
    // "Keep", "Discard", "Settle" or "Leave".
    std::string what;
    // Null for calls other than Keep, as is the owner, so check what before reading through it.
    Core::Snapshot board;
    Services::BoardOwner owner;
  };

  void Keep(Core::Snapshot board, Services::BoardOwner owner) override {
    calls.push_back({"Keep", std::move(board), std::move(owner)});
  }
  Engine::Event<const std::string&>& OnKeepFailed() override { return keepFailed; }
  // Asking for the mark, the failure or the file is not recorded, so such questions do not show in
  // Names.
  std::optional<Landing::Infrastructure::SavedWith> StoredMark() const override { return mark; }
  void Discard() override { calls.push_back({"Discard", nullptr, std::nullopt}); }
  Services::KeptState Settle() override {
    calls.push_back({"Settle", nullptr, std::nullopt});
    return state;
  }
  std::string Failure() const override { return failure; }
  void Leave() override { calls.push_back({"Leave", nullptr, std::nullopt}); }
  std::filesystem::path BoardFile() const override { return "/data/recovery/board.png"; }
  Services::UnstoredDrawings Unstored() override { return {}; }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& call : calls) names.push_back(call.what);
    return names;
  }

  std::vector<Call> calls;
  Engine::Event<const std::string&> keepFailed;
  std::optional<Landing::Infrastructure::SavedWith> mark;
  Services::KeptState state = Services::KeptState::Latest;
  std::string failure;
};

}  // namespace Tabula::Slate::Testing
