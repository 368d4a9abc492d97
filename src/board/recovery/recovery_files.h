#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/system/exceptions.h"
#include "platform/engine/texture/texture2d.h"
#include "src/board/recovery/i_board_recovery.h"

namespace Tabula::Slate::Infrastructure {

// A kept board that cannot be read back: its files are there, but damaged.
class RecoveryFileException : public Engine::Exception {
 public:
  using Exception::Exception;
};

// The board that a run keeps while it changes, in <data dir>/recovery: the board as a PNG image
// (board.png) and a note naming the project it belongs to (board.json), either
// {"drawing":"new"} or {"drawing":"stored","projectIndex":2,"projectName":"3f9a1"}.
// The note is put in place before the board and removed after it, so a board never stands beside
// the note of another project; a board without a note is kept as a new drawing.
class RecoveryFiles {
 public:
  struct KeptBoard {
    std::shared_ptr<Engine::Texture2D> board;
    Services::BoardOwner owner;
  };

  static constexpr std::string_view FolderName = "recovery";
  static constexpr std::string_view BoardFileName = "board.png";
  static constexpr std::string_view NoteFileName = "board.json";

  explicit RecoveryFiles(const std::filesystem::path& dataDir);

  const std::filesystem::path& Folder() const { return folder_; }
  std::filesystem::path Board() const { return folder_ / BoardFileName; }
  std::filesystem::path Note() const { return folder_ / NoteFileName; }

  static std::string NoteText(const Services::BoardOwner& owner);
  // Throws RecoveryFileException for a text that is not such a note.
  static Services::BoardOwner ReadNote(std::string_view text);

  // Nothing when no board is kept; a note left without its board is removed. Throws
  // RecoveryFileException for a kept board that cannot be read.
  std::optional<KeptBoard> Read() const;
  // Both files go, the board first. Throws std::system_error.
  void Remove() const;
  // Both files are moved aside as "<name>.damaged-<n>", n the first number free for both, and
  // the board's new path is returned. Throws std::system_error.
  std::filesystem::path SetAside() const;

 private:
  std::filesystem::path folder_;
};

}  // namespace Tabula::Slate::Infrastructure
