#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class GameObject;
class Scene;
}  // namespace Engine

namespace Engine::Backend {

// Names a scene object the way scripts do: object names joined by '/', the first one anywhere in
// the tree, each next one a child of the one before; a segment "#N" is the N-th child (the N-th root
// when it comes first), counted from 0. "itemContainer/#1/deleteButton".
class ObjectPath {
 public:
  struct Segment {
    std::string name;
    std::optional<std::size_t> index;  // set for "#N"

    bool operator==(const Segment&) const = default;
  };

  // Throws ArgumentException for an empty path or segment, or a "#" not followed by a number.
  static ObjectPath Parse(std::string_view text);

  bool operator==(const ObjectPath&) const = default;

  const std::string& text() const { return text_; }
  const std::vector<Segment>& segments() const { return segments_; }

  // The first object in tree order that the path names and that is active in the hierarchy;
  // nullptr when there is none.
  GameObject* Find(const Scene& scene) const;

 private:
  bool Names(const GameObject& object) const;

  std::string text_;
  std::vector<Segment> segments_;
};

}  // namespace Engine::Backend
