/*
 * Takes the place of the recovery in presenter tests: Keep and Discard append to one list and
 * touch no disk, so order, board and owner can be checked afterwards.
 */
#pragma once

#include <string>
#include <vector>

#include "src/board/recovery/i_board_recovery.h"

namespace Tabula::Slate::Testing {

// Records what the board asked of the recovery, in order.
class RecordingBoardRecovery final : public Services::IBoardRecovery {
 public:
  struct Call {
    // "Keep" or "Discard".
    std::string what;
    // The pointer as passed in, so identity can be compared; null for Discard.
    Core::Snapshot board;
    Services::BoardOwner owner;
  };

  void Keep(Core::Snapshot board, Services::BoardOwner owner) override {
    calls.push_back({"Keep", std::move(board), std::move(owner)});
  }
  void Discard() override { calls.push_back({"Discard", nullptr, std::nullopt}); }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& call : calls) names.push_back(call.what);
    return names;
  }

  std::vector<Call> calls;
};

}  // namespace Tabula::Slate::Testing
