/*
 * Splits a path at each '/' into segments that hold a name or a child number, and finds the object
 * they describe. Find asks Names about one active object at a time, and Names climbs through that
 * object's parents while it goes through the segments backwards. Malformed text is refused while
 * parsing, so matching only answers yes or no.
 */
#include "platform/engine/backend/headless/object_path.h"

#include <charconv>

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/scene.h"
#include "platform/engine/system/exceptions.h"

namespace Engine::Backend {
namespace {

ObjectPath::Segment ParseSegment(std::string_view text, std::string_view path) {
  if (text.empty()) throw ArgumentException("empty name in the object path \"" + std::string(path) + "\"", "path");
  if (text.front() != '#') return {std::string(text), std::nullopt};
  std::size_t index = 0;
  const auto digits = text.substr(1);
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  // from_chars stops at the first character that is not a digit: "#1a" gives 1 but leaves end at
  // the "a", so it is refused.
  if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size())
    throw ArgumentException("\"" + std::string(text) + "\" in the object path \"" + std::string(path) +
                                "\" is not a child number such as #0",
                            "path");
  return {std::string(text), index};
}

bool Matches(const ObjectPath::Segment& segment, const GameObject& object) {
  return segment.index ? object.SiblingIndex() == *segment.index : object.name() == segment.name;
}

}  // namespace

ObjectPath ObjectPath::Parse(std::string_view text) {
  if (text.empty()) throw ArgumentException("the object path is empty", "path");
  ObjectPath path;
  path.text_ = std::string(text);
  for (std::size_t start = 0;;) {
    const std::size_t slash = text.find('/', start);
    // For the last segment slash is npos, and substr cuts the huge count to the rest of the text.
    // A path ending in '/' gives an empty segment here, which throws.
    path.segments_.push_back(ParseSegment(text.substr(start, slash - start), text));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return path;
}

// Read from the object upwards: the last segment is the object itself, each earlier one its parent.
bool ObjectPath::Names(const GameObject& object) const {
  const GameObject* node = &object;
  for (auto segment = segments_.rbegin(); segment != segments_.rend(); ++segment) {
    if (node == nullptr || !Matches(*segment, *node)) return false;
    node = node->parent();
  }
  // Parents above the first segment are not looked at, so "b/c" also names the c in a/b/c.
  return true;
}

GameObject* ObjectPath::Find(const Scene& scene) const {
  for (GameObject* object : scene.AllObjects())
    if (object->activeInHierarchy() && Names(*object)) return object;
  return nullptr;
}

}  // namespace Engine::Backend
