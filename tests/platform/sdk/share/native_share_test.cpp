/*
 * Checks that shared pictures end up as PNG files in the share folder under the data folder. A
 * NativeShare collects files with AddFile and hands them to the shared share sheet on Share; the
 * fixture puts a simulated sheet there, and the tests decode what it wrote.
 */
#include "platform/sdk/share/native_share.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/engine/system/log.h"
#include "platform/engine/texture/png_codec.h"
#include "platform/sdk/sdk_environment.h"
#include "platform/sdk/share/simulated_share_sheet.h"
#include "tests/support/scratch_dir.h"

namespace Sdk::Share {
namespace {

using Engine::LogLevel;
using ::testing::ElementsAre;

// The vector must hold one colour per pixel, 3 times 2 being 6. The format is RGB24, so the alpha
// given is not stored.
std::shared_ptr<Engine::Texture2D> Picture(Engine::Color32 color) {
  auto picture = std::make_shared<Engine::Texture2D>(3, 2, Engine::TextureFormat::RGB24, false);
  picture->SetPixels32(std::vector<Engine::Color32>(6, color));
  picture->Apply();
  return picture;
}

std::vector<std::uint8_t> Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class NativeShareTest : public ::testing::Test {
 protected:
  NativeShareTest() { Environment::Configure(data.Path(), data / "settings"); }
  ~NativeShareTest() override { Environment::Reset(); }

  ScratchDir data;
  Engine::LogCapture log;
  // Declared last and so destroyed first, which ends the replacement of the shared sheet before
  // the log and the data folder go.
  ScopedInstance<IShareSheet> sheet{SharedShareSheet(), std::make_shared<SimulatedShareSheet>()};
};

TEST_F(NativeShareTest, AShareHandsOverTheTextureAsItWasWhenAddedAsPng) {
  auto picture = Picture({10, 20, 30, 255});
  NativeShare share;
  share.AddFile(*picture, "Image.png");
  // Changed between AddFile and Share, so the file shows whether the picture was captured when it
  // was added.
  picture->SetPixel(0, 0, Engine::Color32(0, 0, 0, 255));
  share.Share();

  const auto file = data / "share" / "Image.png";
  const auto image = Engine::PngCodec::Decode(Read(file));
  EXPECT_EQ(image.width, 3);
  EXPECT_EQ(image.height, 2);
  EXPECT_EQ(image.pixels[0], 10) << "the pixel before the change";
  EXPECT_THAT(log.Messages(LogLevel::Info), ElementsAre("Share: " + file.string()));
}

TEST_F(NativeShareTest, ALaterShareReplacesTheFileAndNeverWritesOutsideItsFolder) {
  NativeShare().AddFile(*Picture({1, 1, 1, 255}), "Image.png").Share();
  // From the share folder, ../../ would lead to the parent of the data folder, which is checked
  // below. The file name alone is kept, so this picture replaces the first and its red value goes
  // from 1 to 200.
  NativeShare().AddFile(*Picture({200, 1, 1, 255}), "../../Image.png").Share();
  EXPECT_EQ(Engine::PngCodec::Decode(Read(data / "share" / "Image.png")).pixels[0], 200);
  EXPECT_FALSE(std::filesystem::exists(data.Path().parent_path() / "Image.png"));
}

TEST_F(NativeShareTest, WithoutADataFolderNothingIsWritten) {
  // The environment forgets the folder but the fixture still knows its path, so the test can look
  // there for stray files.
  Environment::Reset();
  NativeShare().AddFile(*Picture({1, 1, 1, 255}), "Image.png").Share();
  EXPECT_EQ(log.Messages(LogLevel::Warning).size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(data / "share"));
}

}  // namespace
}  // namespace Sdk::Share
