/*
 * Runs short scripts on a headless backend to follow a named texture from its callback to a PNG
 * file. The callback reads the shared picture variable each time it is called, so one texture
 * table first gives an error and later an image.
 */
#include "platform/engine/backend/headless/script_runner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/system/color.h"
#include "platform/engine/texture/texture2d.h"
#include "tests/support/scratch_dir.h"

namespace Engine::Backend {
namespace {

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(ScriptRunnerTest, ANamedTextureIsSavedAloneWhileTheApplicationHasOne) {
  HeadlessBackend backend(8, 8);
  ScratchDir out;
  std::shared_ptr<Texture2D> picture;
  const std::vector<Script::NamedTexture> textures{
      {"picture",
       [&](const Scene& scene) {
         EXPECT_EQ(&scene, &backend.application().scene());
         return picture.get();
       },
       "no picture yet"}};
  const auto run = [&](std::string_view script) {
    ScriptRunner(backend, out.Path(), textures).Run(Script::Parse(script, textures));
  };

  try {
    run("frames 1\npicture a.png\n");
    ADD_FAILURE() << "no error";
  } catch (const Script::ScriptError& error) {
    // The picture command is on the second script line, and the text after the number is the last
    // field of the texture entry.
    EXPECT_EQ(error.Message(), "line 2: no picture yet");
  }
  // A refused save must not leave a file behind.
  EXPECT_FALSE(std::filesystem::exists(out.Path() / "a.png"));

  picture = std::make_shared<Texture2D>(3, 2, TextureFormat::RGB24, false);
  picture->SetPixel(1, 1, Color32(200, 10, 30, 255));
  // Nothing in the test creates the shots folder, so the save has to.
  run("picture shots/a.png\n");
  EXPECT_EQ(ReadFile(out.Path() / "shots/a.png"), picture->EncodeToPNG());
}

}  // namespace
}  // namespace Engine::Backend
