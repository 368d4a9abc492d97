#include "platform/engine/json/json_document.h"

#include <set>
#include <utility>
#include <vector>

namespace Engine::Json {
namespace {

using nlohmann::json;

// One open object or list while the document is read, to say where a failure happened.
struct OpenValue {
  bool isList = false;
  std::set<std::string> keys;
  std::string key;  // the member being read, empty between members
  std::size_t index = 0;
};

std::string PathOf(const std::vector<OpenValue>& open) {
  std::string path;
  for (const auto& value : open) {
    if (value.isList) {
      path += "[" + std::to_string(value.index) + "]";
    } else if (!value.key.empty()) {
      if (!path.empty()) path += '.';
      path += value.key;
    } else {
      break;
    }
  }
  return path;
}

void FinishMember(std::vector<OpenValue>& open) {
  if (open.empty()) return;
  if (open.back().isList) {
    ++open.back().index;
  } else {
    open.back().key.clear();
  }
}

// The parser's own words up to the text it last read, which could be part of a secret (what
// follows that text could be too, when the text holds the separator).
std::string WithoutQuotedText(const json::exception& error) {
  std::string reason = error.what();
  if (const auto tag = reason.find("] "); tag != std::string::npos) reason.erase(0, tag + 2);
  if (const auto lastRead = reason.find("; last read: "); lastRead != std::string::npos) reason.erase(lastRead);
  return reason;
}

}  // namespace

DocumentException::DocumentException(std::string field, std::string reason)
    : Exception(field.empty() ? "the document " + reason : "\"" + field + "\" " + reason),
      field_(std::move(field)),
      reason_(std::move(reason)) {}

json ParseDocument(std::string_view text) {
  std::vector<OpenValue> open;
  const json::parser_callback_t track = [&](int, json::parse_event_t event, json& parsed) {
    switch (event) {
      case json::parse_event_t::object_start: open.push_back({}); break;
      case json::parse_event_t::array_start:
        open.push_back({});
        open.back().isList = true;
        break;
      case json::parse_event_t::object_end:
      case json::parse_event_t::array_end:
        open.pop_back();
        FinishMember(open);
        break;
      case json::parse_event_t::key: {
        auto& object = open.back();
        object.key = parsed.get<std::string>();
        if (!object.keys.insert(object.key).second) throw DocumentException(PathOf(open), "is given twice");
        break;
      }
      case json::parse_event_t::value: FinishMember(open); break;
    }
    return true;
  };
  try {
    return json::parse(text, track);
  } catch (const json::parse_error& error) {
    throw DocumentException(PathOf(open), "is not valid JSON: " + WithoutQuotedText(error));
  } catch (const json::out_of_range&) {
    // The one range failure of parsing: a number beyond double range (its message quotes it).
    throw DocumentException(PathOf(open), "is a number out of range");
  }
}

}  // namespace Engine::Json
