#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/files/folder.h"
#include "platform/engine/files/staged_file.h"
#include "platform/engine/system/exceptions.h"
#include "platform/engine/texture/png_codec.h"
#include "platform/engine/texture/texture2d.h"
#include "src/board/recovery/i_board_recovery.h"
#include "src/board/recovery/kept_board_ids.h"

namespace Tabula::Slate::Infrastructure {

// A kept board that cannot be read back: its files are there, but damaged.
class RecoveryFileException : public Engine::Exception {
 public:
  using Exception::Exception;
};

// What a note says of the board beside it.
struct KeptNote {
  std::uint64_t number = 0;  // the board's number; 0 when the note gives none
  Services::BoardOwner owner;
  // Why the note is not taken as written, the board then being a new drawing; empty when it is.
  std::string fault;
  friend bool operator==(const KeptNote&, const KeptNote&) = default;
};

// The board that a run keeps while it changes, in <data dir>/recovery: the board as a PNG image
// (board.png) and a note naming its number and the project it belongs to (board.json), either
// {"id":7,"drawing":"new"} or {"id":7,"drawing":"stored","projectIndex":2,"projectName":"3f9a1"}.
// The note is put in place before the board and removed after it, so a board never stands beside
// the note of another project; a board without a note is kept as a new drawing.
//
// Every file is handled through Engine::Files: never through a link, never blocking, regular files of
// a bounded size only. Anything else standing where one of them goes (a FIFO, a device, a link, a
// folder, or a file in place of the folder) is set aside as "<name>.damaged-<n>" with one warning
// saying what it is, or left and skipped with one when it cannot be moved.
class RecoveryFiles {
 public:
  struct KeptBoard {
    std::vector<std::uint8_t> png;
    KeptNote note;
    KeptBoardId id;

    // The board as a texture. checkSize sees the size the PNG declares before anything is decoded, and
    // throws to refuse it. Throws RecoveryFileException for a board refused or that does not decode.
    std::shared_ptr<Engine::Texture2D> Decode(void (*checkSize)(Engine::PngSize)) const;
  };

  // A board and its note written beside the kept ones; Commit puts both in place, the note first.
  class Staged {
   public:
    // Throws Engine::Files::FileException.
    void Commit();
    // Makes the renames last. Throws Engine::Files::FileException.
    void Sync() const;

   private:
    friend class RecoveryFiles;
    Staged() = default;

    std::unique_ptr<Engine::Files::Folder> folder;
    std::unique_ptr<Engine::Files::StagedFile> note;
    std::unique_ptr<Engine::Files::StagedFile> board;
  };

  static constexpr std::string_view FolderName = "recovery";
  static constexpr std::string_view BoardFileName = "board.png";
  static constexpr std::string_view NoteFileName = "board.json";
  // A note is a few dozen bytes; anything past this is not one, nor is JSON nested deeper.
  static constexpr std::uint64_t MaxNoteBytes = 64 * 1024;
  static constexpr int MaxNoteDepth = 8;

  explicit RecoveryFiles(const std::filesystem::path& dataDir);

  const std::filesystem::path& Folder() const { return folder_; }
  std::filesystem::path Board() const { return folder_ / BoardFileName; }
  std::filesystem::path Note() const { return folder_ / NoteFileName; }

  static std::string NoteText(std::uint64_t number, const Services::BoardOwner& owner);
  // Never throws: a note it cannot take says why in its fault.
  static KeptNote ReadNote(std::string_view text);

  // Nothing when no board is kept; a note left without its board is removed. A board of more than
  // maxBoardBytes, or anything but a file in its place, is set aside with its note. Throws
  // RecoveryFileException for a kept board that cannot be read, Engine::Files::FileException when
  // the folder cannot be.
  std::optional<KeptBoard> Read(std::uint64_t maxBoardBytes) const;
  // Both files go, the board first. Throws Engine::Files::FileException.
  void Remove() const;
  // Both files are moved aside as "<name>.damaged-<n>", n the first number free for both, and
  // the board's new path is returned. Throws Engine::Files::FileException.
  std::filesystem::path SetAside() const;
  // The board's PNG and its note staged beside the kept files, the folder made when missing. Throws
  // Engine::Files::FileException.
  Staged Stage(std::uint64_t number, const Services::BoardOwner& owner, std::span<const std::uint8_t> png) const;

 private:
  std::filesystem::path dataDir_;
  std::filesystem::path folder_;
};

}  // namespace Tabula::Slate::Infrastructure
