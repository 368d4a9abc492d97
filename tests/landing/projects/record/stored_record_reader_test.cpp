/*
 * Holds StoredRecordReader to the results of ProjectDataJson::Read for each text, sound or
 * damaged, faults included. Texts in the exact form of the writer and free of escapes must also be
 * marked canonical, and their image texts must be views into the stored text and not copies.
 */
#include "src/landing/projects/record/stored_record_reader.h"

#include <gtest/gtest.h>

#include "src/landing/projects/record/project_data_json.h"

namespace Tabula::Landing::Infrastructure {
namespace {

// An empty view passes wherever it points, since it refers to no characters.
bool Inside(std::string_view part, const std::string& text) {
  return part.empty() || (part.data() >= text.data() && part.data() + part.size() <= text.data() + text.size());
}

TEST(StoredRecordReaderTest, GivesWhatTheFullParserGivesAndKeepsTheImagesInPlaceForTheWritersForm) {
  const struct {
    std::string text;
    // True only for the form Write gives when nothing needs an escape. -0 is valid JSON for 0 but
    // Write gives 0, and a quoted name comes from Write yet holds backslashes, so both are false.
    // Byte 0x7F is written as it is and stays true.
    bool canonical;
  } cases[] = {
      {ProjectDataJson::Write(3, "3f9a1", "Ym9hcmQ=", "dGh1bWI="), true},
      {ProjectDataJson::Write(0, "caf\xc3\xa9", "", ""), true},
      {ProjectDataJson::Write(-5, "del\x7f", "b", "t"), true},
      {R"({"projectIndex":05,"projectName":"n","boardStr":"b","thumbnailStr":"t"})", false},
      {R"({"projectIndex":+5,"projectName":"n","boardStr":"b","thumbnailStr":"t"})", false},
      {R"({"projectIndex":5,"projectName":"n","boardStr":"b,"thumbnailStr":"t"})", false},
      {ProjectDataJson::Write(4, "a \"quoted\" name", "b", "t"), false},
      {R"({"projectIndex":5,"projectName":"n","boardStr":"b\u0041","thumbnailStr":"t"})", false},
      {R"({"thumbnailStr":"t","boardStr":"b","projectName":"n","projectIndex":5})", false},
      {R"( {"projectIndex":5,"projectName":"n","boardStr":"b","thumbnailStr":"t"})", false},
      {R"({"projectIndex":5,"projectName":"n","boardStr":"b","thumbnailStr":"t","extra":1})", false},
      {R"({"projectIndex":5,"projectName":"n","boardStr":"b","thumbnailStr":"t","boardStr":"c"})", false},
      {R"({"projectIndex":5,"projectName":null,"boardStr":"b","thumbnailStr":"t"})", false},
      {R"({"projectIndex":5,"projectName":"n","boardStr":"b"})", false},
      {R"({"projectIndex":-0,"projectName":"n","boardStr":"b","thumbnailStr":"t"})", false},
      {R"({"projectIndex":5.0,"projectName":"n","boardStr":"b","thumbnailStr":"t"})", false},
      {R"({"projectIndex":2147483648,"projectName":"n","boardStr":"b","thumbnailStr":"t"})", false},
      {std::string("{\"projectIndex\":5,\"projectName\":\"n\x01\",\"boardStr\":\"b\",\"thumbnailStr\":\"t\"}"), false},
      {std::string("{\"projectIndex\":5,\"projectName\":\"n\",\"boardStr\":\"b\tc\",\"thumbnailStr\":\"t\"}"), false},
      {std::string("{\"projectIndex\":5,\"projectName\":\"\xff\",\"boardStr\":\"b\",\"thumbnailStr\":\"t\"}"), false},
      {R"({"projectIndex":5,"projectName":"n","boardStr":"b","thumbnailStr":"t"}x)", false},
      {R"({"projectIndex":5,"projectName":"n","boardStr":"b","thumbnailStr":"t")", false},
      {R"({"projectIndex":5,"projectName":"n","boardStr":"b","thumbnailStr":"t}")", false},
      {"", false},
      {"[]", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The views are checked against this shared copy, not c.text, as it is the one handed to the
    // reader.
    const auto text = std::make_shared<const std::string>(c.text);
    const StoredRecord stored = StoredRecordReader::Read(text);
    const ProjectRecordReading full = ProjectDataJson::Read(c.text);
    // Compared for faulty texts too, so falling short of the writer's form must not change what a
    // caller gets, such as for the repeated boardStr.
    EXPECT_EQ(stored.fault, full.fault);
    EXPECT_EQ(stored.projectIndex, full.record.projectIndex);
    EXPECT_EQ(stored.projectName, full.record.projectName);
    EXPECT_EQ(stored.boardStr.View(), full.record.boardStr);
    EXPECT_EQ(stored.thumbnailStr.View(), full.record.thumbnailStr);
    EXPECT_EQ(stored.canonical, c.canonical);
    if (c.canonical) {
      EXPECT_TRUE(Inside(stored.boardStr.View(), *text)) << "the board stays inside the stored text";
      EXPECT_TRUE(Inside(stored.thumbnailStr.View(), *text));
    }
  }
}

}  // namespace
}  // namespace Tabula::Landing::Infrastructure
