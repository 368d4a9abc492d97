#include "platform/engine/texture/png_codec.h"

#include <spng.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <new>
#include <string>

#include "platform/engine/system/to_text.h"
#include "platform/engine/texture/png_direct_decoder.h"

namespace Engine {

namespace {

// Bounds for ancillary chunks, which the decoder keeps in memory and may inflate (text, colour profiles):
// a small file must not expand into a large allocation through them.
constexpr std::size_t ChunkSizeLimit = std::size_t{4} << 20;
constexpr std::size_t ChunkCacheLimit = std::size_t{16} << 20;
// Deflate cannot expand its input more than about 1032 times, so a file too small for its image at that
// ratio cannot be complete; refusing it early avoids allocating the full image for a file of a few bytes.
constexpr std::uint64_t MaxDeflateRatio = 1032;
constexpr std::uint32_t LargestDimension = 0x7fffffff;

struct ContextDeleter {
  void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};
using Context = std::unique_ptr<spng_ctx, ContextDeleter>;

Context NewContext(int flags) {
  Context context(spng_ctx_new(flags));
  if (!context) throw std::bad_alloc();
  return context;
}

[[noreturn]] void FailDecode(int error) {
  throw ImageDecodeException(std::string("PNG decoding failed: ") + spng_strerror(error));
}

void CheckDecode(int error) {
  if (error != 0) FailDecode(error);
}

std::string SizeText(std::uint32_t width, std::uint32_t height) { return ToText(width) + " x " + ToText(height); }

int ChannelCount(std::uint8_t colorType) {
  switch (colorType) {
    case SPNG_COLOR_TYPE_GRAYSCALE_ALPHA: return 2;
    case SPNG_COLOR_TYPE_TRUECOLOR: return 3;
    case SPNG_COLOR_TYPE_TRUECOLOR_ALPHA: return 4;
    default: return 1;  // grey and palette indices
  }
}

// The size of the filtered scanlines the image data must inflate to, without interlacing.
std::uint64_t RawImageBytes(const spng_ihdr& header) {
  std::uint64_t bitsPerRow = std::uint64_t{header.width} * ChannelCount(header.color_type) * header.bit_depth;
  return ((bitsPerRow + 7) / 8 + 1) * header.height;
}

bool HasTransparency(spng_ctx* context, const spng_ihdr& header) {
  if (header.color_type == SPNG_COLOR_TYPE_GRAYSCALE_ALPHA || header.color_type == SPNG_COLOR_TYPE_TRUECOLOR_ALPHA)
    return true;
  spng_trns transparency{};
  int error = spng_get_trns(context, &transparency);
  if (error == SPNG_ECHUNKAVAIL) return false;
  CheckDecode(error);
  return true;
}

void Configure(spng_ctx* context, std::span<const std::uint8_t> png) {
  CheckDecode(spng_set_png_buffer(context, png.data(), png.size()));
  CheckDecode(spng_set_crc_action(context, SPNG_CRC_ERROR, SPNG_CRC_ERROR));
  CheckDecode(spng_set_chunk_limits(context, ChunkSizeLimit, ChunkCacheLimit));
  auto side = static_cast<std::uint32_t>(std::clamp<std::uint64_t>(PngCodec::maxPixels, 1, LargestDimension));
  CheckDecode(spng_set_image_limits(context, side, side));
}

ImageDecodeException TooLarge(const std::string& image) {
  return ImageDecodeException(image + " exceeds the limit of " + ToText(PngCodec::maxPixels) + " pixels");
}

// The end chunk is empty, so its 12 bytes never vary.
bool EndsWithEndChunk(std::span<const std::uint8_t> png) {
  static constexpr std::uint8_t End[] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xae, 0x42, 0x60, 0x82};
  return png.size() >= sizeof End && std::equal(std::begin(End), std::end(End), png.end() - sizeof End);
}

void CheckPlausible(const spng_ihdr& header, std::size_t fileSize) {
  std::uint64_t pixels = std::uint64_t{header.width} * header.height;
  if (pixels > PngCodec::maxPixels) throw TooLarge("PNG image of " + SizeText(header.width, header.height) + " pixels");
  if (RawImageBytes(header) / MaxDeflateRatio > fileSize)
    throw ImageDecodeException("PNG data is too short for an image of " + SizeText(header.width, header.height) +
                               " pixels");
}

spng_ihdr ReadHeader(spng_ctx* context, std::span<const std::uint8_t> png) {
  if (png.empty()) throw ImageDecodeException("PNG data is empty");
  Configure(context, png);
  spng_ihdr header{};
  int error = spng_get_ihdr(context, &header);
  // One side alone is already longer than the pixel limit allows.
  if (error == SPNG_EUSER_WIDTH || error == SPNG_EUSER_HEIGHT) throw TooLarge("PNG image");
  CheckDecode(error);
  return header;
}

}  // namespace

PngSize PngCodec::ReadSize(std::span<const std::uint8_t> png) {
  Context context = NewContext(0);
  const spng_ihdr header = ReadHeader(context.get(), png);
  return {static_cast<int>(header.width), static_cast<int>(header.height)};
}

PngImage PngCodec::Decode(std::span<const std::uint8_t> png) {
  Context context = NewContext(0);
  const spng_ihdr header = ReadHeader(context.get(), png);
  CheckPlausible(header, png.size());
  const bool alpha = HasTransparency(context.get(), header);
  const auto format = alpha ? TextureFormat::RGBA32 : TextureFormat::RGB24;
  if (PngDirectDecoder::Reads(header.bit_depth, header.color_type, header.interlace_method,
                              alpha && header.color_type == SPNG_COLOR_TYPE_TRUECOLOR))
    return PngDirectDecoder::Decode(png, static_cast<int>(header.width), static_cast<int>(header.height), format);

  PngImage image;
  image.width = static_cast<int>(header.width);
  image.height = static_cast<int>(header.height);
  image.format = format;
  const std::size_t rowBytes = std::size_t{header.width} * BytesPerPixel(image.format);
  image.pixels.resize(rowBytes * header.height);

  const int spngFormat = alpha ? SPNG_FMT_RGBA8 : SPNG_FMT_RGB8;
  CheckDecode(spng_decode_image(context.get(), nullptr, 0, spngFormat, SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE));
  int error = 0;
  do {
    spng_row_info row{};
    CheckDecode(spng_get_row_info(context.get(), &row));
    // The image is kept bottom row first; interlaced passes revisit rows, each time filling in more pixels.
    std::uint8_t* target = image.pixels.data() + (header.height - 1 - row.row_num) * rowBytes;
    error = spng_decode_row(context.get(), target, rowBytes);
  } while (error == 0);
  if (error != SPNG_EOI) FailDecode(error);
  // The chunks after the image data, up to the end marker, must be intact too. The decoder stops at the end
  // marker's name, so a file cut short inside that last chunk is caught here.
  CheckDecode(spng_decode_chunks(context.get()));
  if (!EndsWithEndChunk(png)) throw ImageDecodeException("PNG data does not end with a complete IEND chunk");
  return image;
}

}  // namespace Engine
