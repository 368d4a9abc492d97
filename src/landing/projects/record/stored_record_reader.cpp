#include "src/landing/projects/record/stored_record_reader.h"

#include <charconv>
#include <cstring>
#include <optional>
#include <string_view>

#include "src/landing/projects/record/project_data_json.h"

namespace Tabula::Landing::Infrastructure {
namespace {

// A cursor over a text that takes exactly the writer's form, one part at a time; any other byte stops it.
class WritersForm {
 public:
  explicit WritersForm(std::string_view text) : text(text) {}

  bool Literal(std::string_view expected) {
    if (text.substr(at, expected.size()) != expected) return false;
    at += expected.size();
    return true;
  }

  // An int as the writer prints it: no sign but a minus, no leading zero, no "-0".
  bool Index(int& value) {
    const char* begin = text.data() + at;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || stop == begin) return false;
    const std::string_view digits(begin, static_cast<std::size_t>(stop - begin));
    char printed[16];
    const auto [printedEnd, printError] = std::to_chars(printed, printed + sizeof printed, value);
    if (printError != std::errc() || digits != std::string_view(printed, static_cast<std::size_t>(printedEnd - printed)))
      return false;
    at += digits.size();
    return true;
  }

  // A quoted string whose characters need no escape: no quote, backslash or control character, and
  // valid UTF-8. Its characters stand in the text as they are, so the value is that part of the text.
  bool String(std::string_view& value) {
    if (!Literal("\"")) return false;
    const void* quote = std::memchr(text.data() + at, '"', text.size() - at);
    if (!quote) return false;
    const std::size_t length = static_cast<std::size_t>(static_cast<const char*>(quote) - (text.data() + at));
    value = text.substr(at, length);
    if (!ProjectDataJson::WrittenAsIs(value)) return false;
    at += length + 1;
    return true;
  }

  bool AtEnd() const { return at == text.size(); }

 private:
  std::string_view text;
  std::size_t at = 0;
};

}  // namespace

// Such a text is valid JSON throughout, and every other text is not taken.
std::optional<RecordInPlace> StoredRecordReader::ReadInPlace(std::string_view text) {
  WritersForm form(text);
  RecordInPlace members;
  const bool whole = form.Literal(ProjectDataJson::IndexMember) && form.Index(members.projectIndex) &&
                     form.Literal(ProjectDataJson::NameMember) && form.String(members.projectName) &&
                     form.Literal(ProjectDataJson::BoardMember) && form.String(members.boardStr) &&
                     form.Literal(ProjectDataJson::ThumbnailMember) && form.String(members.thumbnailStr) &&
                     form.Literal("}") && form.AtEnd();
  if (!whole) return std::nullopt;
  return members;
}

std::optional<RecordStart> StoredRecordReader::ReadStart(std::string_view start) {
  WritersForm form(start);
  RecordStart members;
  const bool whole = form.Literal(ProjectDataJson::IndexMember) && form.Index(members.projectIndex) &&
                     form.Literal(ProjectDataJson::NameMember) && form.String(members.projectName) &&
                     form.Literal(ProjectDataJson::BoardMember) && form.Literal("\"");
  if (!whole) return std::nullopt;
  return members;
}

std::optional<std::string_view> StoredRecordReader::ReadThumbnailAtEnd(std::string_view end) {
  if (!end.ends_with("\"}")) return std::nullopt;
  // Base64 holds no quote: the last quote before the closing one opens the thumbnail, and the board
  // ends just before its member name.
  const std::size_t close = end.size() - 2;
  const void* quote = close == 0 ? nullptr : memrchr(end.data(), '"', close);
  if (!quote) return std::nullopt;
  const auto open = static_cast<std::size_t>(static_cast<const char*>(quote) - end.data());
  const std::string opening = "\"" + std::string(ProjectDataJson::ThumbnailMember) + "\"";
  if (open + 1 < opening.size() || end.substr(open + 1 - opening.size(), opening.size()) != opening)
    return std::nullopt;
  // Its characters are not looked at here: decoding the base64 refuses any other.
  return end.substr(open + 1, close - open - 1);
}

StoredRecord StoredRecordReader::Read(std::shared_ptr<const std::string> text) {
  StoredRecord stored;
  if (const auto members = ReadInPlace(*text)) {
    stored.projectIndex = members->projectIndex;
    stored.projectName = std::string(members->projectName);
    stored.boardStr = Core::SharedText(text, members->boardStr);
    stored.thumbnailStr = Core::SharedText(text, members->thumbnailStr);
    stored.canonical = true;
    return stored;
  }
  ProjectRecordReading reading = ProjectDataJson::Read(*text);
  stored.projectIndex = reading.record.projectIndex;
  stored.projectName = std::move(reading.record.projectName);
  stored.boardStr = Core::SharedText(std::move(reading.record.boardStr));
  stored.thumbnailStr = Core::SharedText(std::move(reading.record.thumbnailStr));
  stored.fault = std::move(reading.fault);
  return stored;
}

}  // namespace Tabula::Landing::Infrastructure
