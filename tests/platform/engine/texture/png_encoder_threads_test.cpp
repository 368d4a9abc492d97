#include "platform/engine/texture/png_encoder.h"

#include <gtest/gtest.h>
#include <png.h>

#include <thread>

#include "platform/engine/texture/png_codec.h"
#include "tests/support/allowed_cpus.h"
#include "tests/support/pseudo_random.h"

namespace Engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Mostly white with a few dark rows, like a board, or noise that does not compress at all.
Bytes Pixels(int width, int height, TextureFormat format, bool noise) {
  Bytes pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * BytesPerPixel(format), 255);
  Orvane::Testing::PseudoRandom random(12345);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const std::uint8_t byte = random.NextByte();
    const std::size_t row = i / (static_cast<std::size_t>(width) * BytesPerPixel(format));
    if (noise || row % 7 == 3) pixels[i] = byte;
  }
  return pixels;
}

// libpng's own reading, checksums included, turned bottom row first as the codec keeps images.
Bytes DecodedByLibpng(const Bytes& png, TextureFormat format) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size()))
    throw std::runtime_error(std::string("libpng: ") + image.message);
  image.format = format == TextureFormat::RGB24 ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;
  Bytes topDown(PNG_IMAGE_SIZE(image));
  const bool read = png_image_finish_read(&image, nullptr, topDown.data(), 0, nullptr) != 0;
  if (!read || (image.warning_or_error & PNG_IMAGE_ERROR) != 0)
    throw std::runtime_error(std::string("libpng: ") + image.message);
  const std::size_t row = PNG_IMAGE_ROW_STRIDE(image);
  Bytes bottomUp(topDown.size());
  for (std::size_t y = 0; y < image.height; ++y)
    std::copy_n(topDown.begin() + static_cast<std::ptrdiff_t>(y * row), row,
                bottomUp.begin() + static_cast<std::ptrdiff_t>((image.height - 1 - y) * row));
  return bottomUp;
}

TEST(PngEncoderTest, StripedImagesDecodeToTheSamePixelsWithEitherDecoder) {
  struct Case {
    int width;
    int height;
    TextureFormat format;
    int stripes;
    bool noise;
  };
  const Case cases[] = {
      {1, 1, TextureFormat::RGB24, 1, false},      // the smallest image
      {333, 1, TextureFormat::RGBA32, 1, true},    // one row
      {37, 23, TextureFormat::RGB24, 1, true},     // odd height, one stream
      {37, 23, TextureFormat::RGBA32, 5, true},    // odd height, uneven stripes
      {64, 3, TextureFormat::RGB24, 3, false},     // a stripe a row
      {5, 2, TextureFormat::RGBA32, 2, false},     // stripes of a few bytes
      {1080, 301, TextureFormat::RGB24, 15, false},
      {1080, 301, TextureFormat::RGB24, 1, false},   // one stream fed in many parts
      {20000, 3, TextureFormat::RGBA32, 2, true},    // rows longer than a part
      {1000, 97, TextureFormat::RGBA32, 4, true},  // stripes that do not compress
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " format " << static_cast<int>(c.format)
                                    << " in " << c.stripes << " stripes" << (c.noise ? " of noise" : ""));
    const Bytes pixels = Pixels(c.width, c.height, c.format, c.noise);
    const Bytes png = PngEncoder::Encode(c.width, c.height, c.format, pixels, c.stripes);
    const PngImage ours = PngCodec::Decode(png);
    EXPECT_EQ(ours.width, c.width);
    EXPECT_EQ(ours.height, c.height);
    EXPECT_EQ(ours.format, c.format);
    EXPECT_TRUE(ours.pixels == pixels);
    EXPECT_TRUE(DecodedByLibpng(png, c.format) == pixels);
  }
}

TEST(PngEncoderTest, StripesAreOneAThreadWhileLargeEnoughAndNeverMoreThanTheRows) {
  struct Case {
    int width;
    int height;
    TextureFormat format;
    unsigned concurrency;
    int stripes;
  };
  const Case cases[] = {
      {1080, 2400, TextureFormat::RGB24, 1, 1},  // a one-core machine
      {1080, 2400, TextureFormat::RGB24, 2, 2},
      {1080, 2400, TextureFormat::RGB24, 15, 15},
      {400, 210, TextureFormat::RGB24, 15, 15},  // a thumbnail: 246 KiB of rows
      {400, 210, TextureFormat::RGB24, 2, 2},
      {100, 100, TextureFormat::RGB24, 15, 1},   // small images are one stream
      {30000, 2, TextureFormat::RGBA32, 15, 2},  // wide rows: one stripe a row at most
  };
  for (const Case& c : cases)
    EXPECT_EQ(PngEncoder::StripeCount(c.width, c.height, c.format, c.concurrency), c.stripes)
        << c.width << " x " << c.height << " on " << c.concurrency;
}

// A process kept to fewer processors splits a board into fewer stripes, as a smaller machine would.
TEST(PngEncoderTest, AnImageHasAStripeForEachProcessorTheCallerMayUse) {
  const Bytes board = Pixels(1080, 480, TextureFormat::RGB24, false);
  for (int cpus : {1, 2}) {
    if (cpus > CpusAllowedNow()) continue;
    const AllowedCpus narrowed(cpus);
    EXPECT_TRUE(PngCodec::Encode(1080, 480, TextureFormat::RGB24, board) ==
                PngEncoder::Encode(1080, 480, TextureFormat::RGB24, board, cpus))
        << cpus;
  }
}

// Whichever thread codes a stripe, the same pixels give the same file, and it gives them back.
TEST(PngEncoderTest, ImagesEncodedAtOnceOnSeveralThreadsComeOutAsEncodedAlone) {
  const Bytes board = Pixels(1080, 480, TextureFormat::RGB24, false);
  const Bytes thumbnail = Pixels(400, 210, TextureFormat::RGB24, true);
  const Bytes boardAlone = PngCodec::Encode(1080, 480, TextureFormat::RGB24, board);
  const Bytes thumbnailAlone = PngCodec::Encode(400, 210, TextureFormat::RGB24, thumbnail);
  std::vector<Bytes> boards(3), thumbnails(3);
  {
    std::vector<std::jthread> threads;
    for (std::size_t i = 0; i < 3; ++i) {
      threads.emplace_back([&, i] { boards[i] = PngCodec::Encode(1080, 480, TextureFormat::RGB24, board); });
      threads.emplace_back([&, i] { thumbnails[i] = PngCodec::Encode(400, 210, TextureFormat::RGB24, thumbnail); });
    }
  }
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(boards[i] == boardAlone);
    EXPECT_TRUE(thumbnails[i] == thumbnailAlone);
    EXPECT_TRUE(PngCodec::Decode(boards[i]).pixels == board);
    EXPECT_TRUE(DecodedByLibpng(boards[i], TextureFormat::RGB24) == board);
    EXPECT_TRUE(PngCodec::Decode(thumbnails[i]).pixels == thumbnail);
  }
}

}  // namespace
}  // namespace Engine
