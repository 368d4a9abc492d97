#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Tabula::Landing::Core {
class ProjectData;
}

namespace Tabula::Landing::Infrastructure {

struct ProjectRecordReading;

// The stored form of a project. Its text is one compact JSON object with the four fields as members, in
// this order.
class ProjectDataJson {
 public:
  int projectIndex = 0;
  std::string projectName;
  std::string boardStr;
  std::string thumbnailStr;

  static ProjectDataJson From(const Core::ProjectData& project);
  // The project with these four values; its textures are decoded when first asked for.
  std::shared_ptr<Core::ProjectData> Deserialize() const;

  std::string ToJson() const;
  // The text ToJson gives for these values, written straight from them (images are copied once, not
  // through a JSON tree).
  static std::string Write(int projectIndex, std::string_view projectName, std::string_view boardStr,
                           std::string_view thumbnailStr);
  // True when Write puts text between its quotes as it is: no quote, backslash or control byte, and valid
  // UTF-8. Readers that take the writer's own form in place take exactly such strings.
  static bool WrittenAsIs(std::string_view text);
  // How Write opens each member; readers that take the writer's own form in place look for these.
  static constexpr std::string_view IndexMember = R"({"projectIndex":)";
  static constexpr std::string_view NameMember = R"(,"projectName":)";
  static constexpr std::string_view BoardMember = R"(,"boardStr":)";
  static constexpr std::string_view ThumbnailMember = R"(,"thumbnailStr":)";
  // Members that are absent or null keep their defaults and unknown members are ignored. A text that is
  // not a JSON object, or a member of the wrong type, yields what could be read and the fault.
  static ProjectRecordReading Read(std::string_view json);
};

struct ProjectRecordReading {
  ProjectDataJson record;
  std::string fault;  // empty for a whole record
};

}  // namespace Tabula::Landing::Infrastructure
