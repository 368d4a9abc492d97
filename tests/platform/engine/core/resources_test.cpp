/*
 * Checks resource loading against real files in a scratch directory. The fixture makes that
 * directory the resource root, and the tests write what they need before loading it. An absent
 * file is an ordinary empty result, nullopt or null, while something that exists but cannot be
 * read or decoded throws.
 */
#include "platform/engine/core/resources.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/system/exceptions.h"
#include "platform/engine/texture/texture2d.h"
#include "tests/support/scratch_dir.h"

namespace Engine {
namespace {

class ResourcesTest : public ::testing::Test {
 protected:
  // Members are constructed before this body runs, so the directory already exists when it becomes
  // the root.
  ResourcesTest() { Resources::SetRoot(assets.Path()); }

  void Write(const std::filesystem::path& relative, const std::string& content) {
    std::filesystem::create_directories((assets / relative).parent_path());
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before a test loads it.
    std::ofstream(assets / relative, std::ios::binary) << content;
  }

  ScratchDir assets;
};

TEST_F(ResourcesTest, TextIsReadWholeAndAMissingFileIsNothing) {
  // The explicit length keeps the NUL and what follows: 8 bytes of JSON, a newline, the NUL and 4
  // bytes of tail make 14.
  const std::string content("{\"a\": 1}\n\0tail", 14);
  Write("config/some.json", content);
  Write("config/empty.json", "");

  EXPECT_EQ(Resources::LoadText("config/some.json"), content);
  EXPECT_EQ(Resources::LoadText("config/empty.json"), "");
  EXPECT_EQ(Resources::LoadText("config/other.json"), std::nullopt);
  EXPECT_EQ(Resources::LoadText("elsewhere/some.json"), std::nullopt);
}

TEST_F(ResourcesTest, AFolderWhereAFileIsExpectedIsAnErrorNamingIt) {
  std::filesystem::create_directories(assets / "config/folder.json");
  try {
    Resources::LoadText("config/folder.json");
    FAIL() << "a folder was read as a file";
  } catch (const Exception& error) {
    EXPECT_NE(error.Message().find("config/folder.json"), std::string::npos) << error.Message();
  }
}

TEST_F(ResourcesTest, ImagesAreDecodedByName) {
  Texture2D picture(2, 1);
  picture.SetPixel(0, 0, Color32{10, 20, 30, 255});
  // Unequal channels and a partial alpha make a swapped channel or a lost alpha show in the
  // comparison.
  picture.SetPixel(1, 0, Color32{200, 100, 50, 128});
  const auto png = picture.EncodeToPNG();
  Write("images/dots.png", std::string(png.begin(), png.end()));

  // The name carries neither folder nor extension: "dots" has to find images/dots.png.
  const auto loaded = Resources::LoadTexture("dots");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->width(), 2);
  EXPECT_EQ(loaded->height(), 1);
  EXPECT_EQ(loaded->GetPixels32(), picture.GetPixels32());
  EXPECT_EQ(Resources::LoadTexture("missing"), nullptr);
}

TEST_F(ResourcesTest, AnImageThatDoesNotDecodeIsAnError) {
  Write("images/broken.png", "not a png");
  EXPECT_THROW(Resources::LoadTexture("broken"), Exception);
}

}  // namespace
}  // namespace Engine
