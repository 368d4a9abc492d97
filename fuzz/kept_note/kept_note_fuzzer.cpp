// Any text as the note beside a kept board: the reader never throws and never takes more than the
// text's own size, and a note it takes as written, written again, reads back the same.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "src/board/recovery/recovery_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using Tabula::Slate::Infrastructure::RecoveryFiles;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto note = RecoveryFiles::ReadNote(text);
  if (note.fault.empty()) {
    const auto again = RecoveryFiles::ReadNote(RecoveryFiles::NoteText(note.number, note.owner));
    // A name that is not UTF-8 cannot come back as it was; the reader refuses such a note anyway.
    if (again != note) __builtin_trap();
  }
  return 0;
}
