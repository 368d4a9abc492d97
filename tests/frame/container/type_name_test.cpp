/*
 * Checks that SimpleTypeName strips namespaces and enclosing classes from the outermost type name
 * only, while template arguments keep their full qualification.
 */
#include "src/frame/container/type_name.h"

#include <gtest/gtest.h>

#include <string>
#include <typeindex>
#include <vector>

namespace outer::inner {
struct Leaf {};
struct Holder {
  struct Nested {};
};
template <typename T>
struct Box {};
}  // namespace outer::inner

namespace {
struct Hidden {};
}  // namespace

namespace {

using Orvane::Utils::SimpleTypeName;

TEST(TypeNameTest, SimpleNameDropsNamespacesAndEnclosingClasses) {
  struct Case {
    std::type_index type;
    std::string expected;
  };
  // The Box rows rule out cutting at the last "::" of the whole string, which would turn
  // Box<outer::inner::Leaf> into "Leaf>".
  const std::vector<Case> cases = {
      {typeid(int), "int"},
      {typeid(outer::inner::Leaf), "Leaf"},
      {typeid(outer::inner::Holder::Nested), "Nested"},
      {typeid(Hidden), "Hidden"},
      {typeid(outer::inner::Box<outer::inner::Leaf>), "Box<outer::inner::Leaf>"},
      {typeid(outer::inner::Box<Hidden>), "Box<(anonymous namespace)::Hidden>"},
  };
  for (const Case& test : cases) EXPECT_EQ(SimpleTypeName(test.type), test.expected);
}

}  // namespace
