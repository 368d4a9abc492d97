/*
 * Tries a fast route first: a pooled simdjson parser validates the whole text and yields the four
 * members, which are then matched byte for byte against the writer's form, so that the views
 * handed on point into the text itself. When a step does not hold, Read falls back to
 * ProjectDataJson::Read, whose strings are separate copies and which supplies the fault. The pool
 * is shared by all calling threads, and a parser returns to it only once its buffer is no longer
 * needed.
 */
#include "src/landing/projects/stored_record_reader.h"

#include <simdjson.h>

#include <limits>
#include <memory>
#include <mutex>
#include <vector>
#include <optional>
#include <string_view>

#include "src/landing/projects/project_data_json.h"

namespace Tabula::Landing::Infrastructure {
namespace {

struct Members {
  std::int64_t projectIndex = 0;
  std::string_view projectName;
  std::string_view boardStr;
  std::string_view thumbnailStr;
};

// The four members, each present once with its type, of a text that is valid JSON throughout. The
// strings point into the parser's buffer.
std::optional<Members> ReadMembers(simdjson::dom::parser& parser, const char* text, std::size_t size) {
  simdjson::dom::object object;
  // The false keeps the parser from making its own padded copy, so the caller must leave
  // SIMDJSON_PADDING readable bytes after size. A root that is not an object ends here too.
  if (parser.parse(text, size, false).get(object)) return std::nullopt;
  Members members;
  int seen = 0;
  for (const auto [key, value] : object) {
    std::string_view* target = nullptr;
    int bit = 0;
    if (key == "projectIndex") {
      if (value.get_int64().get(members.projectIndex)) return std::nullopt;
      bit = 1;
    } else if (key == "projectName") {
      target = &members.projectName, bit = 2;
    } else if (key == "boardStr") {
      target = &members.boardStr, bit = 4;
    } else if (key == "thumbnailStr") {
      target = &members.thumbnailStr, bit = 8;
    }
    // An unknown or repeated member ends the reading: a second boardStr finds bit 4 already in
    // seen.
    if (bit == 0 || (seen & bit)) return std::nullopt;
    seen |= bit;
    if (target && value.get_string().get(*target)) return std::nullopt;
  }
  // 1 + 2 + 4 + 8: a text without boardStr ends at 11 and is not taken.
  if (seen != 15) return std::nullopt;
  if (members.projectIndex < std::numeric_limits<int>::min() || members.projectIndex > std::numeric_limits<int>::max())
    return std::nullopt;
  return members;
}

// The members' texts inside text, when text is exactly what the writer gives for them: the four in
// order, compact, and no escapes in the strings (so each string's characters stand in the text as is).
std::optional<Members> InPlace(std::string_view text, const Members& read) {
  Members inPlace = read;
  std::size_t at = 0;
  const auto literal = [&](std::string_view expected) {
    // at moves only after a match and so never passes the end, where substr would throw; near the
    // end substr gives a shorter piece, which compares unequal.
    if (text.substr(at, expected.size()) != expected) return false;
    at += expected.size();
    return true;
  };
  const auto part = [&](std::string_view& value) {
    const std::string_view here = text.substr(at, value.size());
    // An escape shows up here: a newline is one byte in the parsed value but a backslash and an n
    // in the text.
    if (here != value) return false;
    value = here;
    at += value.size();
    return true;
  };
  const auto quoted = [&](std::string_view& value) { return literal("\"") && part(value) && literal("\""); };
  // Printing the index again turns down other spellings: -0 parses as 0 but does not match "0".
  const bool whole = literal(ProjectDataJson::IndexMember) && literal(std::to_string(read.projectIndex)) &&
                     literal(ProjectDataJson::NameMember) && quoted(inPlace.projectName) &&
                     literal(ProjectDataJson::BoardMember) && quoted(inPlace.boardStr) &&
                     literal(ProjectDataJson::ThumbnailMember) && quoted(inPlace.thumbnailStr) && literal("}") &&
                     at == text.size();
  if (!whole) return std::nullopt;
  return inPlace;
}

// Parsers are kept between records, since their buffers are sized for the largest record read so far:
// as many as read at once, ReadersAtOnce.
class ParserPool {
 public:
  std::unique_ptr<simdjson::dom::parser> Take() {
    const std::lock_guard lock(mutex);
    if (idle.empty()) return std::make_unique<simdjson::dom::parser>();
    auto parser = std::move(idle.back());
    idle.pop_back();
    return parser;
  }
  void Give(std::unique_ptr<simdjson::dom::parser> parser) {
    const std::lock_guard lock(mutex);
    if (idle.size() < StoredRecordReader::ReadersAtOnce) idle.push_back(std::move(parser));
  }

 private:
  std::mutex mutex;
  std::vector<std::unique_ptr<simdjson::dom::parser>> idle;
};

std::optional<Members> ReadCanonical(const std::string& text) {
  static ParserPool pool;
  std::unique_ptr<simdjson::dom::parser> taken = pool.Take();
  simdjson::dom::parser& parser = *taken;
  std::optional<Members> members;
  // Spare capacity serves as the padding the parser may read into; without enough of it the text
  // is copied first.
  if (text.capacity() - text.size() >= simdjson::SIMDJSON_PADDING) {
    members = ReadMembers(parser, text.data(), text.size());
  } else {
    const simdjson::padded_string padded(text);
    members = ReadMembers(parser, padded.data(), padded.size());
  }
  // Must come before Give: the members' strings still point into the parser's buffer, which the
  // next thread to take it overwrites.
  auto inPlace = members ? InPlace(text, *members) : std::nullopt;
  pool.Give(std::move(taken));
  return inPlace;
}

}  // namespace

StoredRecord StoredRecordReader::Read(std::shared_ptr<const std::string> text) {
  StoredRecord stored;
  if (const auto members = ReadCanonical(*text)) {
    stored.projectIndex = static_cast<int>(members->projectIndex);
    stored.projectName = std::string(members->projectName);
    // Shares ownership of the text, so the image stays valid after the caller drops its pointer.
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
