#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <span>
#include <vector>

#include "platform/engine/system/vector.h"
#include "platform/engine/texture/png_codec.h"

namespace Orvane::Testing {

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const Rgb& colour) {
    return out << "(" << colour.r << ", " << colour.g << ", " << colour.b << ")";
  }
};

// A PNG that a run wrote (a screenshot or a board), read back as pixels with the origin at the
// bottom left, as the driver's coordinates.
class Picture {
 public:
  explicit Picture(std::span<const std::uint8_t> png) : image_(Engine::PngCodec::Decode(png)) {}
  static Picture Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    return Picture(bytes);
  }

  int width() const { return image_.width; }
  int height() const { return image_.height; }
  Rgb At(int x, int y) const {
    const std::size_t channels = image_.format == Engine::TextureFormat::RGB24 ? 3 : 4;
    const auto* pixel =
        image_.pixels.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(image_.width) + x) * channels;
    return {pixel[0], pixel[1], pixel[2]};
  }
  Rgb At(Engine::Vector2 point) const { return At(static_cast<int>(point.x), static_cast<int>(point.y)); }

 private:
  Engine::PngImage image_;
};

}  // namespace Orvane::Testing
