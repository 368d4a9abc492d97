/*
 * Checks how ProjectDataJson turns a project record into JSON text and back. Reading gives a
 * record together with a fault text, which is empty on success, and the damaged cases show that
 * the members that could be read are kept beside the fault. Writing is compared with fixed text
 * and, at the end, with what nlohmann's serializer gives for the same record, byte for byte.
 */
#include "src/landing/projects/record/project_data_json.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "src/landing/projects/record/project_data.h"

namespace Tabula::Landing::Infrastructure {
namespace {

TEST(ProjectDataJsonTest, WritesOneCompactObjectWithTheMembersInOrder) {
  const ProjectDataJson record{12, "a \"b\"\\\n\x01 \xc3\xa9", "Zm9v", ""};
  EXPECT_EQ(record.ToJson(), R"({"projectIndex":12,"projectName":"a \"b\"\\\n\u0001 )"
                             "\xc3\xa9"
                             R"(","boardStr":"Zm9v","thumbnailStr":""})");
}

TEST(ProjectDataJsonTest, WritesANameThatIsNotUtf8WithReplacementCharacters) {
  const ProjectDataJson record{0, "a\xff", "", ""};
  const ProjectRecordReading reading = ProjectDataJson::Read(record.ToJson());
  EXPECT_EQ(reading.fault, "");
  // These three bytes are U+FFFD in UTF-8, written in place of the stray 0xFF, which cannot begin
  // a UTF-8 character.
  EXPECT_EQ(reading.record.projectName, "a\xef\xbf\xbd");
}

TEST(ProjectDataJsonTest, CopiesTheStoredValuesOfAProjectAndBack) {
  Core::ProjectData project(4, "name", "Ym9hcmQ=", "dGh1bWI=");
  // The index changes from 4 to 2 before Serialize, so the record must take the current one.
  project.ChangeIndex(2);

  const ProjectDataJson record = project.Serialize();
  EXPECT_EQ(record.projectIndex, 2);
  EXPECT_EQ(record.projectName, "name");
  EXPECT_EQ(record.boardStr, "Ym9hcmQ=");
  EXPECT_EQ(record.thumbnailStr, "dGh1bWI=");

  auto back = ProjectDataJson::Read(record.ToJson()).record.Deserialize();
  EXPECT_EQ(back->ProjectIndex(), 2);
  EXPECT_EQ(back->ProjectName(), "name");
  EXPECT_EQ(back->BoardStr(), "Ym9hcmQ=");
  EXPECT_EQ(back->ThumbnailStr(), "dGh1bWI=");
}

TEST(ProjectDataJsonTest, ReadsAnyObjectWithTheMembersTakingDefaultsForAbsentAndNullOnes) {
  // The last two cases are the limits of a 32-bit integer; the first values outside them are
  // refused in the next test.
  const struct {
    const char* json;
    ProjectDataJson expected;
  } cases[] = {
      {R"({"thumbnailStr":"t","boardStr":"b","projectName":"n","projectIndex":5})", {5, "n", "b", "t"}},
      {R"( { "projectIndex" : 2 , "extra" : [1, {"x": null}] , "projectName" : "n" } )", {2, "n", "", ""}},
      {R"({"projectIndex":null,"projectName":null,"boardStr":null,"thumbnailStr":null})", {0, "", "", ""}},
      {R"({})", {0, "", "", ""}},
      {R"({"projectIndex":2147483647})", {2147483647, "", "", ""}},
      {R"({"projectIndex":-2147483648})", {-2147483648, "", "", ""}},
  };
  for (const auto& c : cases) {
    const ProjectRecordReading reading = ProjectDataJson::Read(c.json);
    EXPECT_EQ(reading.fault, "") << c.json;
    EXPECT_EQ(reading.record.projectIndex, c.expected.projectIndex) << c.json;
    EXPECT_EQ(reading.record.projectName, c.expected.projectName) << c.json;
    EXPECT_EQ(reading.record.boardStr, c.expected.boardStr) << c.json;
    EXPECT_EQ(reading.record.thumbnailStr, c.expected.thumbnailStr) << c.json;
  }
}

TEST(ProjectDataJsonTest, ReportsTheFaultOfADamagedTextAndKeepsWhatCouldBeRead) {
  const struct {
    const char* json;
    const char* fault;
    // The name still read beside the fault: one bad member leaves the others in place, while a
    // text that does not parse gives no members.
    const char* name;
  } cases[] = {
      {"", "not JSON", ""},
      {R"({"projectIndex":1,"projectName":"n")", "not JSON", ""},
      {R"([1,2])", "not a JSON object but an array", ""},
      {R"("text")", "not a JSON object but a string", ""},
      {R"({"projectIndex":"1","projectName":"n"})", "member 'projectIndex' is not a 32-bit integer but a string", "n"},
      {R"({"projectIndex":2147483648,"projectName":"n"})", "not a 32-bit integer but 2147483648", "n"},
      {R"({"projectIndex":-2147483649})", "not a 32-bit integer but -2147483649", ""},
      {R"({"projectIndex":1.5,"projectName":"n"})", "not a 32-bit integer but 1.5", "n"},
      {R"({"projectIndex":1,"projectName":"n","boardStr":7})", "member 'boardStr' is a number, not a string", "n"},
      {R"({"projectName":["n"],"thumbnailStr":{}})", "member 'projectName' is an array, not a string", ""},
  };
  for (const auto& c : cases) {
    const ProjectRecordReading reading = ProjectDataJson::Read(c.json);
    EXPECT_NE(reading.fault.find(c.fault), std::string::npos) << c.json << ": " << reading.fault;
    EXPECT_EQ(reading.record.projectName, c.name) << c.json;
  }
}

}  // namespace
}  // namespace Tabula::Landing::Infrastructure

namespace Tabula::Landing::Infrastructure {
namespace {

// What the general serializer writes for the record, with invalid UTF-8 replaced as the store has always had it.
std::string SerializerText(const ProjectDataJson& record) {
  // ordered_json keeps the members in the order they are added; plain nlohmann::json would sort
  // them by name and put boardStr first.
  nlohmann::ordered_json json;
  json["projectIndex"] = record.projectIndex;
  json["projectName"] = record.projectName;
  json["boardStr"] = record.boardStr;
  json["thumbnailStr"] = record.thumbnailStr;
  // An indent of -1 puts all on one line, false leaves UTF-8 unescaped, and without replace
  // invalid UTF-8 would make dump throw.
  return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

TEST(ProjectDataJsonTest, WritesTheSerializersTextForAwkwardValues) {
  // The string starting with a zero byte needs its length of 9, or it would end at once. Record 6
  // holds a lead byte without its continuation, a surrogate, a value above U+10FFFF and an
  // overlong slash.
  const ProjectDataJson records[] = {
      {0, "3f9a1", "iVBORw0KGgo=", "AAAA"},
      {-2147483648, "", "", ""},
      {2147483647, "a \"quoted\" \\ name/", "b", "t"},
      {1, std::string("\x00\x01\x08\x09\x0a\x0c\x0d\x1f\x7f", 9), "", ""},
      {2, "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xa8", "", ""},
      {3, "a\xff", "", ""},
      {4, "\xc3", "", ""},
      {5, "\xe2\x82", "x", ""},
      {6, "\xc3\x28 \xed\xa0\x80 \xf4\x90\x80\x80 \xc0\xaf", "", ""},
      {7, "n", "board with \"quotes\"\n", "\xff\xfe"},
  };
  for (const auto& record : records) {
    const std::string text = ProjectDataJson::Write(record.projectIndex, record.projectName, record.boardStr,
                                                    record.thumbnailStr);
    EXPECT_EQ(text, SerializerText(record)) << record.projectIndex;
  }
}

}  // namespace
}  // namespace Tabula::Landing::Infrastructure
