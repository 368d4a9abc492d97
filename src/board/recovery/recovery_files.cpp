/*
 * Reads, names, removes and sets aside the two files of a kept board, a PNG and its JSON note.
 * Read turns them back into a texture and its owner, and reports damaged content as
 * RecoveryFileException, apart from other file errors, so that a caller can tell a damaged board
 * from one it merely failed to reach. Nothing is cached: each call looks at the disk again through
 * the paths built from the folder.
 */
#include "src/board/recovery/recovery_files.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <system_error>
#include <vector>

#include "platform/engine/texture/png_codec.h"

namespace Tabula::Slate::Infrastructure {
namespace {

constexpr const char* DrawingKey = "drawing";
constexpr const char* NewDrawing = "new";
constexpr const char* StoredDrawing = "stored";

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw RecoveryFileException("cannot read " + file.string());
  return bytes;
}

std::filesystem::path Aside(const std::filesystem::path& file, int number) {
  return file.string() + ".damaged-" + std::to_string(number);
}

void RemoveIfThere(const std::filesystem::path& file) {
  std::error_code error;
  // With an error code, a file that is not there counts as removed, so Remove can be repeated
  // after stopping halfway.
  std::filesystem::remove(file, error);
  if (error) throw std::system_error(error, "cannot remove " + file.string());
}

}  // namespace

RecoveryFiles::RecoveryFiles(const std::filesystem::path& dataDir) : folder_(dataDir / FolderName) {}

std::string RecoveryFiles::NoteText(const Services::BoardOwner& owner) {
  nlohmann::ordered_json note;
  if (!owner) {
    note[DrawingKey] = NewDrawing;
  } else {
    note[DrawingKey] = StoredDrawing;
    note["projectIndex"] = owner->projectIndex;
    note["projectName"] = owner->projectName;
  }
  return note.dump();
}

Services::BoardOwner RecoveryFiles::ReadNote(std::string_view text) {
  // Without exceptions the parser answers a discarded value for malformed text; it is not an
  // object, so it takes the same throw as JSON of the wrong shape.
  const auto note = nlohmann::json::parse(text, nullptr, false);
  if (!note.is_object() || !note.contains(DrawingKey) || !note[DrawingKey].is_string())
    throw RecoveryFileException("the note is not a JSON object naming its drawing");
  const std::string drawing = note[DrawingKey];
  if (drawing == NewDrawing) return std::nullopt;
  const auto index = note.find("projectIndex");
  const auto name = note.find("projectName");
  if (drawing != StoredDrawing || index == note.end() || !index->is_number_integer() || name == note.end() ||
      !name->is_string())
    throw RecoveryFileException("the note names no drawing it knows");
  return Services::StoredProjectRef{index->get<int>(), name->get<std::string>()};
}

std::optional<RecoveryFiles::KeptBoard> RecoveryFiles::Read() const {
  if (!std::filesystem::exists(Board())) {
    // A run that ended between the two renames of a write, or between the two removals, leaves a
    // note alone; it describes no board.
    if (std::filesystem::exists(Note())) RemoveIfThere(Note());
    return std::nullopt;
  }
  KeptBoard kept;
  if (std::filesystem::exists(Note())) {
    const auto note = ReadBytes(Note());
    kept.owner = ReadNote(std::string_view(reinterpret_cast<const char*>(note.data()), note.size()));
  }
  kept.board = std::make_shared<Engine::Texture2D>(4, 4, Engine::TextureFormat::RGB24, false);
  try {
    kept.board->LoadImage(ReadBytes(Board()));
  } catch (const Engine::ImageDecodeException& error) {
    throw RecoveryFileException("the board does not decode: " + error.Message());
  }
  return kept;
}

void RecoveryFiles::Remove() const {
  // If this removal throws, the note is still there, so the board keeps its owner for the next
  // start.
  RemoveIfThere(Board());
  RemoveIfThere(Note());
}

std::filesystem::path RecoveryFiles::SetAside() const {
  // One number serves both names: with board.png.damaged-1 present and no board.json.damaged-1,
  // the pair still becomes damaged-2.
  int number = 1;
  while (std::filesystem::exists(Aside(Board(), number)) || std::filesystem::exists(Aside(Note(), number))) ++number;
  const auto board = Aside(Board(), number);
  std::filesystem::rename(Board(), board);
  if (std::filesystem::exists(Note())) std::filesystem::rename(Note(), Aside(Note(), number));
  return board;
}

}  // namespace Tabula::Slate::Infrastructure
