// Any text as a stored project record: the reader answers what it could read and the fault, and
// never throws; a whole record becomes a project.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "src/landing/projects/project_data.h"
#include "src/landing/projects/project_data_json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using Tabula::Landing::Infrastructure::ProjectDataJson;
  const auto reading = ProjectDataJson::Read(std::string_view(reinterpret_cast<const char*>(data), size));
  if (reading.fault.empty()) reading.record.Deserialize();
  return 0;
}
