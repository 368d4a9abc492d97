/*
 * Checks component-wise arithmetic, equality and text output of the two-, three- and
 * four-component vectors. The arithmetic operands are exact in binary, so the sums and products
 * carry no rounding error.
 */
#include "platform/engine/system/vector.h"

#include <gtest/gtest.h>

#include <sstream>

namespace Engine {
namespace {

TEST(VectorTest, ArithmeticWorksComponentByComponent) {
  EXPECT_EQ((Vector2{1.0f, 2.0f} + Vector2{0.5f, -4.0f}), (Vector2{1.5f, -2.0f}));
  EXPECT_EQ((Vector2{1.0f, 2.0f} - Vector2{0.5f, -4.0f}) * 2.0f, (Vector2{1.0f, 12.0f}));

  const Vector3 a{1.0f, -2.0f, 3.0f};
  const Vector3 b{0.5f, 4.0f, -1.0f};
  EXPECT_EQ(a + b, (Vector3{1.5f, 2.0f, 2.0f}));
  EXPECT_EQ(a - b, (Vector3{0.5f, -6.0f, 4.0f}));
  EXPECT_EQ(0.5f * a, (Vector3{0.5f, -1.0f, 1.5f}));
  // Only the last component differs, so a comparison that stopped early would be caught.
  EXPECT_NE(a, (Vector3{1.0f, -2.0f, 3.5f}));

  const Vector4 c{1.0f, 2.0f, 3.0f, 4.0f};
  const Vector4 d{4.0f, 3.0f, 2.0f, 1.0f};
  EXPECT_EQ(c + d, (Vector4{5.0f, 5.0f, 5.0f, 5.0f}));
  EXPECT_EQ((c - d) * -1.0f, (Vector4{3.0f, 1.0f, -1.0f, -3.0f}));
  EXPECT_NE(c, (Vector4{1.0f, 2.0f, 3.0f, 4.5f}));
}

TEST(VectorTest, TextListsTheComponentsInShortestForm) {
  EXPECT_EQ((Vector2{1.0f, -0.5f}).ToString(), "(1, -0.5)");
  // 0.1f has no exact binary form; the shortest text that still reads back as the same float is
  // 0.1.
  EXPECT_EQ((Vector3{0.1f, 2.0f, -3.0f}).ToString(), "(0.1, 2, -3)");
  std::ostringstream out;
  out << Vector4{0.25f, 0.0f, 1.5f, 1.0f};
  EXPECT_EQ(out.str(), "(0.25, 0, 1.5, 1)");
}

}  // namespace
}  // namespace Engine
