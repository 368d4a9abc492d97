#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "src/landing/projects/record/shared_text.h"

namespace Tabula::Landing::Infrastructure {

// A project record as the list needs it: the index, the name and the two image texts, the images left
// inside the stored text, unread until they are decoded.
struct StoredRecord {
  int projectIndex = 0;
  std::string projectName;
  Core::SharedText boardStr;
  Core::SharedText thumbnailStr;
  std::string fault;  // empty for a whole record
  // The text is exactly what ProjectDataJson::Write gives for these values.
  bool canonical = false;
};

// The members of a text in the writer's form, as parts of that text.
struct RecordInPlace {
  int projectIndex = 0;
  std::string_view projectName;
  std::string_view boardStr;
  std::string_view thumbnailStr;
};

// Reads records of the form ProjectDataJson writes without copying their images: one pass over the text
// checks that it is exactly that form, which is valid JSON throughout, and the images are handed out as
// parts of the stored text. A text of any other form (other members or order, escapes in the strings,
// nulls, damage) is read by ProjectDataJson::Read, so that both give the same values and faults.
// The start of a record in the writer's form, up to the opening quote of its board.
struct RecordStart {
  int projectIndex = 0;
  std::string_view projectName;
};

class StoredRecordReader {
 public:
  StoredRecordReader() = delete;

  // The index and name when start begins as the writer begins a record, up to the board's opening quote;
  // nothing otherwise, and when start ends before that.
  static std::optional<RecordStart> ReadStart(std::string_view start);
  // The thumbnail when end ends as a record in the writer's form does, from some point inside its board
  // on: the text between the thumbnail's quotes, whose characters are left to the base64 decoding to
  // check. Nothing otherwise, and when end begins after the thumbnail's opening quote.
  static std::optional<std::string_view> ReadThumbnailAtEnd(std::string_view end);

  // Safe to call from several threads at once.
  static StoredRecord Read(std::shared_ptr<const std::string> text);
  // The members when text is exactly what the writer gives for them; nothing otherwise.
  static std::optional<RecordInPlace> ReadInPlace(std::string_view text);
};

}  // namespace Tabula::Landing::Infrastructure
