#include "src/landing/projects/record/project_data_json.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <simdjson.h>

#include "src/landing/projects/record/project_data.h"

namespace Tabula::Landing::Infrastructure {
namespace {

using Json = nlohmann::json;

std::string Described(const Json& value) {
  const std::string type = value.type_name();
  return (type == "array" || type == "object" ? "an " : "a ") + type;
}

// Takes one member into target when it is present, not null and of the right type; answers the fault otherwise.
std::string ReadString(Json& object, const char* name, std::string& target) {
  auto member = object.find(name);
  if (member == object.end() || member->is_null()) return {};
  if (!member->is_string()) return std::string("member '") + name + "' is " + Described(*member) + ", not a string";
  target = std::move(member->get_ref<std::string&>());
  return {};
}

bool FitsInInt(const Json& value) {
  constexpr auto Min = std::numeric_limits<int>::min();
  constexpr auto Max = std::numeric_limits<int>::max();
  if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(Max);
  if (!value.is_number_integer()) return false;
  const auto number = value.get<std::int64_t>();
  return number >= Min && number <= Max;
}

std::string ReadIndex(const Json& object, int& target) {
  auto member = object.find("projectIndex");
  if (member == object.end() || member->is_null()) return {};
  if (FitsInInt(*member)) {
    target = member->get<int>();
    return {};
  }
  const std::string found = member->is_number() ? member->dump() : Described(*member);
  return "member 'projectIndex' is not a 32-bit integer but " + found;
}

// A string member as the serializer writes it. Escaping is rare in records (project names are
// identifiers and images are base64), so escaped text comes from the serializer itself, which settles
// every detail of its form, invalid UTF-8 replaced included.
void AppendString(std::string& out, std::string_view text) {
  if (ProjectDataJson::WrittenAsIs(text)) {
    out += '"';
    out += text;
    out += '"';
    return;
  }
  out += Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

// One pass that the compiler turns into vector instructions; UTF-8 is checked only when there is more
// than ASCII, which base64 never has.
bool ProjectDataJson::WrittenAsIs(std::string_view text) {
  unsigned escaped = 0;
  unsigned beyondAscii = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    escaped |= static_cast<unsigned>(byte < 0x20) | static_cast<unsigned>(byte == '"') |
               static_cast<unsigned>(byte == '\\');
    beyondAscii |= byte & 0x80u;
  }
  return escaped == 0 && (beyondAscii == 0 || simdjson::validate_utf8(text.data(), text.size()));
}

ProjectDataJson ProjectDataJson::From(const Core::ProjectData& project) {
  return {project.ProjectIndex(), project.ProjectName(), std::string(project.BoardStr()),
          std::string(project.ThumbnailStr())};
}

std::shared_ptr<Core::ProjectData> ProjectDataJson::Deserialize() const {
  return std::make_shared<Core::ProjectData>(projectIndex, projectName, boardStr, thumbnailStr);
}

std::string ProjectDataJson::ToJson() const { return Write(projectIndex, projectName, boardStr, thumbnailStr); }

// A name that is not valid UTF-8 is stored with replacement characters rather than refused.
std::string ProjectDataJson::Write(int projectIndex, std::string_view projectName, std::string_view boardStr,
                                   std::string_view thumbnailStr) {
  constexpr std::size_t Punctuation = 80;  // member names, quotes, the index
  std::string out;
  out.reserve(projectName.size() + boardStr.size() + thumbnailStr.size() + Punctuation);
  out += IndexMember;
  out += std::to_string(projectIndex);
  out += NameMember;
  AppendString(out, projectName);
  out += BoardMember;
  AppendString(out, boardStr);
  out += ThumbnailMember;
  AppendString(out, thumbnailStr);
  out += '}';
  return out;
}

ProjectRecordReading ProjectDataJson::Read(std::string_view json) {
  ProjectRecordReading reading;
  Json object;
  try {
    object = Json::parse(json);
  } catch (const Json::exception& error) {  // out_of_range, too, for a number past a double's range
    reading.fault = std::string("not JSON: ") + error.what();
    return reading;
  }
  if (!object.is_object()) {
    reading.fault = "not a JSON object but " + Described(object);
    return reading;
  }
  // Every member is read even after a fault, so that whatever is sound still shows.
  ProjectDataJson& record = reading.record;
  for (const std::string& fault :
       {ReadIndex(object, record.projectIndex), ReadString(object, "projectName", record.projectName),
        ReadString(object, "boardStr", record.boardStr), ReadString(object, "thumbnailStr", record.thumbnailStr)}) {
    if (reading.fault.empty()) reading.fault = fault;
  }
  return reading;
}

}  // namespace Tabula::Landing::Infrastructure
