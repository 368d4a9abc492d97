// Any text as a stored project record: the reader answers what it could read and the fault, and
// never throws; a whole record becomes a project. The in-place reader agrees with it on every text,
// and a whole record written again reads back the same, in place whenever none of its strings needs
// an escape.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "src/landing/projects/record/project_data.h"
#include "src/landing/projects/record/project_data_json.h"
#include "src/landing/projects/record/stored_record_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using Tabula::Landing::Infrastructure::ProjectDataJson;
  using Tabula::Landing::Infrastructure::StoredRecordReader;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto reading = ProjectDataJson::Read(text);
  if (reading.fault.empty()) reading.record.Deserialize();

  const auto stored = StoredRecordReader::Read(std::make_shared<const std::string>(text));
  const auto& record = reading.record;
  if (stored.fault != reading.fault || stored.projectIndex != record.projectIndex ||
      stored.projectName != record.projectName || stored.boardStr.View() != record.boardStr ||
      stored.thumbnailStr.View() != record.thumbnailStr) {
    __builtin_trap();
  }
  if (reading.fault.empty()) {
    const std::string written = ProjectDataJson::Write(record.projectIndex, record.projectName, record.boardStr,
                                                       record.thumbnailStr);
    const auto again = StoredRecordReader::Read(std::make_shared<const std::string>(written));
    const bool asIs = ProjectDataJson::WrittenAsIs(record.projectName) && ProjectDataJson::WrittenAsIs(record.boardStr) &&
                      ProjectDataJson::WrittenAsIs(record.thumbnailStr);
    if (!again.fault.empty() || again.projectIndex != record.projectIndex || again.projectName != record.projectName ||
        again.boardStr.View() != record.boardStr || again.thumbnailStr.View() != record.thumbnailStr ||
        again.canonical != asIs)
      __builtin_trap();
  }
  return 0;
}
