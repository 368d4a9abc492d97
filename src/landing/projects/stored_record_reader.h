#pragma once

#include <memory>
#include <string>

#include "src/landing/projects/shared_text.h"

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

// Reads records of the form ProjectDataJson writes without copying their images: the whole text is
// validated as JSON (by a parser that uses the processor's vector units), and the images are handed out
// as parts of the stored text. A text of any other form (other members or order, escapes in the
// strings, nulls, damage) is read by ProjectDataJson::Read, so that both give the same values and faults.
class StoredRecordReader {
 public:
  StoredRecordReader() = delete;

  // Safe to call from several threads at once; ReadersAtOnce of them keep their buffers between calls.
  static StoredRecord Read(std::shared_ptr<const std::string> text);
  static constexpr std::size_t ReadersAtOnce = 4;
};

}  // namespace Tabula::Landing::Infrastructure
