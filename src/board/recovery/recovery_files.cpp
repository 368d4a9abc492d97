/*
 * Keeps one board on disk as a PNG file with a JSON note beside it, in a folder under the data
 * directory. Stage writes both under staged names, Commit puts them in place, and Sync follows as
 * a separate call. Read gives the pair back with an id, Remove deletes it and SetAside renames it.
 * An entry of the wrong kind at one of the names is moved away first where that is possible. The
 * note goes through a streaming reader that turns damage into a fault text, so a broken note does
 * not cost the board.
 */
#include "src/board/recovery/recovery_files.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/engine/system/log.h"
#include "platform/engine/system/to_text.h"

namespace Tabula::Slate::Infrastructure {
namespace {

using Engine::Files::Describe;
using Engine::Files::EntryKind;
using Engine::Files::FileException;
using Engine::Files::StagedFile;

// NoteText writes these words and NoteReader looks for them, so a changed one no longer matches
// the notes already on disk. The note of a stored drawing looks like
// {"id":12,"drawing":"stored","projectIndex":3,"projectName":"Cat"}; that of a new one ends after
// "drawing":"new".
constexpr const char* IdKey = "id";
constexpr const char* DrawingKey = "drawing";
constexpr const char* IndexKey = "projectIndex";
constexpr const char* NameKey = "projectName";
constexpr const char* NewDrawing = "new";
constexpr const char* StoredDrawing = "stored";

using Dir = Engine::Files::Folder;

std::string Oddity(const Dir& folder, std::string_view name, EntryKind found, EntryKind wanted) {
  return folder.PathOf(name).string() + " is " + std::string(Describe(found)) + ", not " +
         std::string(Describe(wanted));
}

// Anything but `wanted` standing at name goes aside, with one line; false when it cannot be moved.
bool MakeWay(const Dir& folder, std::string_view name, EntryKind wanted) {
  const EntryKind found = folder.KindOf(name);
  // A free name counts as success too: callers ask whether the name can be used, not whether
  // something is there.
  if (found == EntryKind::Nothing || found == wanted) return true;
  const std::string what = Oddity(folder, name, found, wanted);
  try {
    const int number = folder.SetAside({name});
    Engine::Log::Warning("BoardRecovery -> " + what + "; set aside as " + folder.PathOf(name).string() +
                         ".damaged-" + Engine::ToText(number));
    return true;
  } catch (const FileException& error) {
    Engine::Log::Warning("BoardRecovery -> " + what + ", and cannot be set aside (" + error.Message() +
                         "); it is left and skipped");
    return false;
  }
}

// For writing: what cannot be moved out of the way is the write's failure.
void MakeWayOrThrow(const Dir& folder, std::string_view name, EntryKind wanted) {
  if (MakeWay(folder, name, wanted)) return;
  // MakeWay tells no more than success or failure, so the kind is looked up again for the
  // exception.
  const EntryKind found = folder.KindOf(name);
  throw FileException(Oddity(folder, name, found, wanted), 0, found);
}

// Reads a note without building it: only its top members are kept, and nesting past MaxNoteDepth
// stops the reading, so that no text makes the reader take more than the text's own size.
class NoteReader {
 public:
  using json = nlohmann::json;

  bool null() { return Value(Member::Other); }
  bool boolean(bool) { return Value(Member::Other); }
  // The JSON parser calls this for negative integers and number_unsigned for the rest. A negative
  // id is therefore ignored, while a negative index that fits an int is taken.
  bool number_integer(json::number_integer_t value) {
    if (depth == 1 && member_ == IndexKey) index = InIntRange(value);
    return Value(Member::Number);
  }
  bool number_unsigned(json::number_unsigned_t value) {
    // A number past the limit leaves id unset; Result turns that into 0, and Read then tells the
    // board by its digest.
    if (depth == 1 && member_ == IdKey && value <= KeptBoardId::LargestNumber) id = value;
    // Compared before the cast, which would otherwise change the value: with a 32-bit int,
    // 3000000000 leaves index unset.
    if (depth == 1 && member_ == IndexKey && value <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
      index = static_cast<int>(value);
    return Value(Member::Number);
  }
  bool number_float(json::number_float_t, const std::string&) { return Value(Member::Other); }
  bool string(std::string& value) {
    if (depth == 1 && member_ == DrawingKey) drawing = value;
    if (depth == 1 && member_ == NameKey) name = value;
    return Value(Member::Other);
  }
  bool binary(json::binary_t&) { return Value(Member::Other); }
  bool start_object(std::size_t) {
    // Counts the outermost object alone. In [{"id":5}] the object opens at depth 1, so sawObject
    // stays false and Result reports a fault.
    if (depth == 0) sawObject = true;
    return Open();
  }
  bool end_object() { return Close(); }
  bool start_array(std::size_t) { return Open(); }
  bool end_array() { return Close(); }
  bool key(std::string& member) {
    // Keys of nested objects are passed over, so {"x":{"id":5}} gives no id. Forgetting at each
    // top key also means that {"id":5,"id":"a"} ends without one.
    if (depth == 1) {
      member_ = member;
      // A member given twice is read as the last one, as a JSON object would have it.
      Forget(member);
    }
    return true;
  }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) {
    fault = "it is not JSON: it breaks off at byte " + Engine::ToText(position);
    return false;
  }

  KeptNote Result() && {
    KeptNote note;
    if (!fault.empty()) {
      note.fault = fault;
      return note;
    }
    if (!sawObject) {
      note.fault = "it is not a JSON object";
      return note;
    }
    // Set before the drawing is looked at, so a note with an unknown drawing still gives its board
    // a number, along with the fault.
    note.number = id.value_or(0);
    if (drawing == NewDrawing) return note;
    // A stored drawing needs both index and name; with one of them missing the note falls through
    // to the fault below.
    if (drawing == StoredDrawing && index && name) {
      note.owner = Services::StoredProjectRef{*index, *name};
      return note;
    }
    note.fault = "it names no drawing it knows";
    return note;
  }

 private:
  enum class Member { Number, Other };

  static std::optional<int> InIntRange(std::int64_t value) {
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(value);
  }

  // A value of another type than its member's makes the member unknown.
  bool Value(Member) {
    // A bare value such as 7 arrives at depth 0. Returning false makes the parser stop there.
    if (depth == 0) fault = "it is not a JSON object";
    return depth != 0;
  }
  bool Open() {
    if (depth == 1 && !member_.empty()) Forget(member_);  // an object or array where a value was due
    // The outermost object is depth 1, and a depth equal to the limit is still accepted.
    if (++depth > RecoveryFiles::MaxNoteDepth) {
      fault = "it is nested deeper than " + Engine::ToText(RecoveryFiles::MaxNoteDepth);
      return false;
    }
    return true;
  }
  bool Close() {
    --depth;
    return true;
  }
  void Forget(const std::string& member) {
    if (member == IdKey) id.reset();
    if (member == DrawingKey) drawing.reset();
    if (member == IndexKey) index.reset();
    if (member == NameKey) name.reset();
  }

  int depth = 0;
  bool sawObject = false;
  std::string member_;
  std::optional<std::uint64_t> id;
  std::optional<std::string> drawing;
  std::optional<int> index;
  std::optional<std::string> name;
  std::string fault;
};

}  // namespace

RecoveryFiles::RecoveryFiles(const std::filesystem::path& dataDir) : dataDir_(dataDir), folder_(dataDir / FolderName) {}

std::string RecoveryFiles::NoteText(std::uint64_t number, const Services::BoardOwner& owner) {
  nlohmann::ordered_json note;
  note[IdKey] = number;
  if (!owner) {
    note[DrawingKey] = NewDrawing;
  } else {
    note[DrawingKey] = StoredDrawing;
    note[IndexKey] = owner->projectIndex;
    note[NameKey] = owner->projectName;
  }
  // A name that is not UTF-8 (from a damaged record) is written with replacements: it then names no
  // stored project, and the board comes back as a new drawing.
  return note.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

KeptNote RecoveryFiles::ReadNote(std::string_view text) {
  NoteReader reader;
  // The last argument makes the parse strict, so text after the object is an error as well. The
  // returned bool can be ignored: each callback that stops the parse has set fault.
  nlohmann::json::sax_parse(text, &reader, nlohmann::json::input_format_t::json, true);
  return std::move(reader).Result();
}

// Takes the size first and lets checkSize refuse it before LoadImage decodes the pixels, so a
// small file that claims a huge picture is turned down early. A refusal is an ImageDecodeException
// thrown by checkSize; callers see decode failures and refusals alike as RecoveryFileException.
std::shared_ptr<Engine::Texture2D> RecoveryFiles::KeptBoard::Decode(void (*checkSize)(Engine::PngSize)) const {
  Engine::PngSize size;
  try {
    size = Engine::PngCodec::ReadSize(png);
  } catch (const Engine::ImageDecodeException& error) {
    throw RecoveryFileException("the board does not decode: " + error.Message());
  }
  try {
    checkSize(size);
  } catch (const Engine::ImageDecodeException& error) {
    throw RecoveryFileException("the board is refused: " + error.Message());
  }
  auto board = std::make_shared<Engine::Texture2D>(4, 4, Engine::TextureFormat::RGB24, false);
  try {
    board->LoadImage(png);
  } catch (const Engine::ImageDecodeException& error) {
    throw RecoveryFileException("the board does not decode: " + error.Message());
  }
  return board;
}

// An empty result means there is no board to restore, while a board that is there but cannot be
// read throws RecoveryFileException.
std::optional<RecoveryFiles::KeptBoard> RecoveryFiles::Read(std::uint64_t maxBoardBytes) const {
  const Dir data = Dir::Open(dataDir_);
  if (!MakeWay(data, FolderName, EntryKind::Folder)) return std::nullopt;
  const auto folder = data.Child(FolderName, false);
  if (!folder) return std::nullopt;

  const EntryKind boardKind = folder->KindOf(BoardFileName);
  if (boardKind != EntryKind::Nothing && boardKind != EntryKind::File) {
    // No board to read: it goes aside with the note that names it.
    const std::string what = Oddity(*folder, BoardFileName, boardKind, EntryKind::File);
    try {
      const int number = folder->SetAside({BoardFileName, NoteFileName});
      Engine::Log::Warning("BoardRecovery -> " + what + "; set aside with its note as " + Board().string() +
                           ".damaged-" + Engine::ToText(number));
    } catch (const FileException& error) {
      Engine::Log::Warning("BoardRecovery -> " + what + ", and cannot be set aside (" + error.Message() +
                           "); it is left and skipped");
    }
    return std::nullopt;
  }
  // A note that is no file is moved away alone: the board is then one without a note.
  MakeWay(*folder, NoteFileName, EntryKind::File);

  KeptBoard kept;
  try {
    auto png = folder->ReadFile(BoardFileName, maxBoardBytes);
    if (!png) {
      // A note alone is what a Remove leaves when it is cut short after the board, or a first
      // Commit stopped between its two steps. It describes no board, so it is deleted.
      if (folder->KindOf(NoteFileName) == EntryKind::File) folder->Remove(NoteFileName);
      return std::nullopt;
    }
    kept.png = std::move(*png);
  } catch (const FileException& error) {
    throw RecoveryFileException("the board cannot be read: " + error.Message());
  }
  try {
    if (const auto note = folder->ReadFile(NoteFileName, MaxNoteBytes))
      kept.note = ReadNote(std::string_view(reinterpret_cast<const char*>(note->data()), note->size()));
  } catch (const FileException& error) {
    // A note that cannot be read is no reason to give up the board: the cause is recorded and the
    // board is still returned.
    kept.note.fault = error.Message();
  }
  kept.id = kept.note.number != 0 ? KeptBoardId::Numbered(kept.note.number) : KeptBoardId::OfBytes(kept.png);
  return kept;
}

void RecoveryFiles::Remove() const {
  const Dir data = Dir::Open(dataDir_);
  if (!MakeWay(data, FolderName, EntryKind::Folder))
    throw FileException(Oddity(data, FolderName, data.KindOf(FolderName), EntryKind::Folder), 0,
                        data.KindOf(FolderName));
  const auto folder = data.Child(FolderName, false);
  if (!folder) return;
  // The board goes first. Cut short after it, a lone note remains, which Read clears away; the
  // other order could leave a board without its note, which Read would return as a kept board.
  for (const std::string_view name : {BoardFileName, NoteFileName}) {
    MakeWayOrThrow(*folder, name, EntryKind::File);
    folder->Remove(name);
  }
  folder->Sync();
}

std::filesystem::path RecoveryFiles::SetAside() const {
  const auto folder = Dir::Open(dataDir_).Child(FolderName, false);
  if (!folder) throw FileException("cannot set aside " + Board().string() + ": it is gone", ENOENT);
  // Both files are set aside in one call under one number, and the path returned is the board's:
  // with number 3 it ends in ".damaged-3".
  return Board().string() + ".damaged-" + Engine::ToText(folder->SetAside({BoardFileName, NoteFileName}));
}

RecoveryFiles::Staged RecoveryFiles::Stage(std::uint64_t number, const Services::BoardOwner& owner,
                                           std::span<const std::uint8_t> png) const {
  const Dir data = Dir::Open(dataDir_);
  MakeWayOrThrow(data, FolderName, EntryKind::Folder);
  Staged staged;
  staged.folder = std::make_unique<Dir>(std::move(*data.Child(FolderName, true)));
  // Clears the staged names and leaves the final ones to Commit, so a Stage that fails does not
  // disturb the board kept before.
  for (const std::string_view name : {NoteFileName, BoardFileName})
    MakeWayOrThrow(*staged.folder, StagedFile::StagedName(name), EntryKind::File);
  const std::string note = NoteText(number, owner);
  staged.note = std::make_unique<StagedFile>(
      *staged.folder, std::string(NoteFileName),
      std::span(reinterpret_cast<const std::uint8_t*>(note.data()), note.size()));
  staged.board = std::make_unique<StagedFile>(*staged.folder, std::string(BoardFileName), png);
  return staged;
}

void RecoveryFiles::Staged::Commit() {
  // Both names are cleared before either file is committed, so a name that stays blocked throws
  // while neither new file is in place.
  for (const std::string_view name : {NoteFileName, BoardFileName}) MakeWayOrThrow(*folder, name, EntryKind::File);
  // The note goes before the board, so a new board does not appear without a note; when this
  // throws, the board is not committed.
  note->Commit();
  board->Commit();
}

// Commit does not call this, so a caller that wants the folder synced has to do it afterwards.
void RecoveryFiles::Staged::Sync() const { folder->Sync(); }

}  // namespace Tabula::Slate::Infrastructure
