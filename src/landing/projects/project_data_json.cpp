#include "src/landing/projects/project_data_json.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "src/landing/projects/project_data.h"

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

}  // namespace

ProjectDataJson ProjectDataJson::From(const Core::ProjectData& project) {
  return {project.ProjectIndex(), project.ProjectName(), project.BoardStr(), project.ThumbnailStr()};
}

std::shared_ptr<Core::ProjectData> ProjectDataJson::Deserialize() const {
  return std::make_shared<Core::ProjectData>(projectIndex, projectName, boardStr, thumbnailStr);
}

std::string ProjectDataJson::ToJson() const {
  nlohmann::ordered_json record;
  record["projectIndex"] = projectIndex;
  record["projectName"] = projectName;
  record["boardStr"] = boardStr;
  record["thumbnailStr"] = thumbnailStr;
  // A name that is not valid UTF-8 is stored with replacement characters rather than refused.
  return record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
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
