#include "platform/engine/texture/png_encoder.h"

#include <isa-l/igzip_lib.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <vector>

#include "platform/engine/system/to_text.h"
#include "platform/engine/system/parallel_for.h"
#include "platform/engine/texture/igzip_states.h"
#include "platform/engine/texture/png_codec.h"

// The encoder writes screen-sized pictures at memory speed: no row filter (mostly plain pictures compress
// well without one), igzip's fast level, and the rows split into stripes that compress at once on every
// processor. Each stripe is a raw deflate stream of its own that ends on a byte boundary, so the stripes
// concatenate into one zlib stream; each becomes one IDAT chunk, the first carrying the zlib header and
// the last the Adler-32 of all rows, combined from the stripes' own.

namespace Engine {

namespace {

constexpr std::uint8_t Signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Deflate with a 32 KiB window, fastest level; the pair is a multiple of 31 as zlib requires.
constexpr std::uint8_t ZlibHeader[] = {0x78, 0x01};
constexpr int DeflateLevel = 1;
// Smaller stripes would lose more to the restarted history than they gain in parallel.
constexpr std::size_t SmallestStripeBytes = std::size_t{16} << 10;
// igzip counts its input in 32 bits, and a chunk's length may not exceed 2^31 - 1.
constexpr std::size_t LargestStripeBytes = std::size_t{256} << 20;

void StoreBigEndian(std::uint8_t* out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

std::uint32_t Crc(std::uint32_t crc, const std::uint8_t* data, std::size_t size) {
  // zlib answers its initial value for no data at all.
  if (size == 0) return crc;
  return static_cast<std::uint32_t>(crc32_z(crc, data, size));
}

// Fills a file of a size known beforehand.
class Writer {
 public:
  explicit Writer(std::size_t size) : out_(size) {}

  void Put(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return;
    std::memcpy(out_.data() + at_, bytes.data(), bytes.size());
    at_ += bytes.size();
  }
  void PutBigEndian(std::uint32_t value) {
    StoreBigEndian(out_.data() + at_, value);
    at_ += 4;
  }
  void PutChunk(const char (&type)[5], std::span<const std::uint8_t> data) {
    const auto* name = reinterpret_cast<const std::uint8_t*>(type);
    PutBigEndian(static_cast<std::uint32_t>(data.size()));
    Put({name, 4});
    Put(data);
    PutBigEndian(Crc(Crc(0, name, 4), data.data(), data.size()));
  }
  std::vector<std::uint8_t> Done() && { return std::move(out_); }

 private:
  std::vector<std::uint8_t> out_;
  std::size_t at_ = 0;
};

// One stripe, compressed: the IDAT chunk it becomes, all but the CRC's last step for the last stripe,
// whose chunk still takes the Adler-32 of the whole image.
struct Stripe {
  std::vector<std::uint8_t> chunk;  // length, type and data so far
  std::uint32_t crc = 0;            // of type and data so far
  std::uint32_t adler = 1;          // of this stripe's scanlines
  std::size_t scanlineBytes = 0;
};

struct Image {
  int height;
  std::size_t rowBytes;
  std::span<const std::uint8_t> pixels;  // bottom row first
};

// What a thread keeps between stripes, so that compressing one takes no fresh memory (the page faults of
// megabytes of new memory cost more than compressing them): igzip's state, kept where igzip compresses
// alike, the tables of its fast level, and a batch of scanlines, small enough to stay in the cache while
// igzip reads it.
struct Compressor {
  static constexpr std::size_t BatchBytes = std::size_t{64} << 10;

  IgzipStates states;
  std::vector<std::uint8_t> levelBuffer = std::vector<std::uint8_t>(ISAL_DEF_LVL1_SMALL);
  std::vector<std::uint8_t> batch;

  static Compressor& OfThisThread() {
    thread_local Compressor compressor;
    return compressor;
  }
};

// Compresses what the stream is given until igzip has taken it all, with room to spare (so that a flush
// is written out whole) and, at the end of the stream, the final block written; the chunk grows as igzip
// needs room.
void Deflate(isal_zstream& stream, std::vector<std::uint8_t>& chunk, std::size_t& used) {
  while (true) {
    if (chunk.size() - used < 4096) chunk.resize(chunk.size() * 2 + 4096);
    stream.next_out = chunk.data() + used;
    stream.avail_out = static_cast<std::uint32_t>(chunk.size() - used);
    const int result = isal_deflate(&stream);
    used = chunk.size() - stream.avail_out;
    if (result != COMP_OK) throw Exception("PNG encoding failed: igzip error " + ToText(result));
    const bool taken = stream.avail_in == 0 && stream.avail_out > 0;
    if (taken && (stream.end_of_stream == 0 || stream.internal_state.state == ZSTATE_END)) return;
  }
}

// PNG rows [row, end) from the top, as scanlines: a filter byte of 0 (none), then the row. Answers their size.
std::size_t PutScanlines(const Image& image, int row, int end, std::uint8_t* at) {
  const std::size_t scanline = image.rowBytes + 1;
  for (int r = row; r < end; ++r, at += scanline) {
    at[0] = 0;
    const auto bottomUp = static_cast<std::size_t>(image.height - 1 - r);
    std::memcpy(at + 1, image.pixels.data() + bottomUp * image.rowBytes, image.rowBytes);
  }
  return scanline * static_cast<std::size_t>(end - row);
}

Stripe Compress(const Image& image, int first, int last) {
  const bool isFirst = first == 0;
  const bool isLast = last == image.height;
  Compressor& compressor = Compressor::OfThisThread();
  const std::size_t scanline = image.rowBytes + 1;
  const int rowsABatch = static_cast<int>(std::max<std::size_t>(Compressor::BatchBytes / scanline, 1));
  compressor.batch.resize(std::max(Compressor::BatchBytes, scanline));
  // The first batch comes before the stream: where igzip's state is kept depends on the first bytes.
  int row = first;
  int end = std::min(row + rowsABatch, last);
  std::size_t bytes = PutScanlines(image, row, end, compressor.batch.data());

  isal_zstream& stream = compressor.states.For({compressor.batch.data(), bytes});
  isal_deflate_init(&stream);
  // Cleared as if new, so that what an earlier stripe left in igzip's tables cannot change this one.
  std::fill(compressor.levelBuffer.begin(), compressor.levelBuffer.end(), std::uint8_t{0});
  stream.level = DeflateLevel;
  stream.level_buf = compressor.levelBuffer.data();
  stream.level_buf_size = static_cast<std::uint32_t>(compressor.levelBuffer.size());
  stream.gzip_flag = IGZIP_DEFLATE;

  Stripe stripe;
  stripe.scanlineBytes = scanline * static_cast<std::size_t>(last - first);
  // Length and type, and the zlib header in the first stripe, go before the compressed rows. Zeroed: igzip
  // leaves bits of its output as it found them.
  std::size_t used = 8 + (isFirst ? sizeof ZlibHeader : 0);
  stripe.chunk.resize(used + stripe.scanlineBytes / 16 + 4096);

  std::uint32_t adler = 1;
  while (true) {
    adler = isal_adler32(adler, compressor.batch.data(), bytes);
    const bool lastBatch = end == last;
    stream.next_in = compressor.batch.data();
    stream.avail_in = static_cast<std::uint32_t>(bytes);
    stream.end_of_stream = lastBatch && isLast ? 1 : 0;
    // Every stripe but the last ends on a byte boundary with no block left open, so the next one follows on.
    stream.flush = lastBatch && !isLast ? FULL_FLUSH : NO_FLUSH;
    Deflate(stream, stripe.chunk, used);
    if (lastBatch) break;
    row = end;
    end = std::min(row + rowsABatch, last);
    bytes = PutScanlines(image, row, end, compressor.batch.data());
  }
  stripe.adler = adler;

  const std::size_t dataSize = used - 8;
  stripe.chunk.resize(used);
  StoreBigEndian(stripe.chunk.data(), static_cast<std::uint32_t>(dataSize + (isLast ? 4 : 0)));
  std::memcpy(stripe.chunk.data() + 4, "IDAT", 4);
  if (isFirst) std::memcpy(stripe.chunk.data() + 8, ZlibHeader, sizeof ZlibHeader);
  stripe.crc = Crc(0, stripe.chunk.data() + 4, 4 + dataSize);
  return stripe;
}

std::array<std::uint8_t, 13> Header(int width, int height, TextureFormat format) {
  std::array<std::uint8_t, 13> header{};
  StoreBigEndian(header.data(), static_cast<std::uint32_t>(width));
  StoreBigEndian(header.data() + 4, static_cast<std::uint32_t>(height));
  header[8] = 8;                                         // bits a channel
  header[9] = format == TextureFormat::RGB24 ? 2 : 6;    // truecolour, with alpha for RGBA
  return header;                                         // deflate, adaptive filtering, not interlaced
}

}  // namespace

namespace PngEncoder {

int StripeCount(int width, int height, TextureFormat format, unsigned concurrency) {
  const std::size_t scanline = static_cast<std::size_t>(width) * BytesPerPixel(format) + 1;
  const std::size_t total = scanline * static_cast<std::size_t>(height);
  const std::size_t needed = (total + LargestStripeBytes - 1) / LargestStripeBytes;
  const std::size_t worthwhile = std::max<std::size_t>(total / SmallestStripeBytes, 1);
  const std::size_t stripes = std::max(needed, std::min<std::size_t>(concurrency, worthwhile));
  return static_cast<int>(std::min<std::size_t>(stripes, static_cast<std::size_t>(height)));
}

std::vector<std::uint8_t> Encode(int width, int height, TextureFormat format, std::span<const std::uint8_t> pixels,
                                 int count) {
  const Image image{height, static_cast<std::size_t>(width) * BytesPerPixel(format), pixels};
  std::vector<Stripe> stripes(static_cast<std::size_t>(count));
  ParallelFor(stripes.size(), [&](std::size_t index) {
    const int stripe = static_cast<int>(index);
    const int first = static_cast<int>(static_cast<long long>(height) * stripe / count);
    const int last = static_cast<int>(static_cast<long long>(height) * (stripe + 1) / count);
    stripes[index] = Compress(image, first, last);
  });
  std::uint32_t adler = stripes.front().adler;
  for (std::size_t i = 1; i < stripes.size(); ++i)
    adler = static_cast<std::uint32_t>(
        adler32_combine(adler, stripes[i].adler, static_cast<z_off_t>(stripes[i].scanlineBytes)));
  std::uint8_t trailer[4];
  StoreBigEndian(trailer, adler);

  // Signature, the header chunk, the stripes' chunks with the Adler-32 in the last, the end chunk.
  std::size_t size = sizeof Signature + 25 + 4 + 12;
  for (const Stripe& stripe : stripes) size += stripe.chunk.size() + 4;
  Writer out(size);
  out.Put(Signature);
  out.PutChunk("IHDR", Header(width, height, format));
  for (Stripe& stripe : stripes) {
    out.Put(stripe.chunk);
    if (&stripe == &stripes.back()) {
      out.Put(trailer);
      stripe.crc = Crc(stripe.crc, trailer, 4);
    }
    out.PutBigEndian(stripe.crc);
  }
  out.PutChunk("IEND", {});
  return std::move(out).Done();
}

}  // namespace PngEncoder

std::vector<std::uint8_t> PngCodec::Encode(int width, int height, TextureFormat format,
                                           std::span<const std::uint8_t> pixels) {
  const std::size_t rowBytes = static_cast<std::size_t>(std::max(width, 0)) * BytesPerPixel(format);
  if (width <= 0 || height <= 0 || pixels.size() != rowBytes * static_cast<std::size_t>(height))
    throw ArgumentException("PNG encoding needs " + ToText(width) + " x " + ToText(height) + " pixels of " +
                                ToText(BytesPerPixel(format)) + " bytes, got " + ToText(pixels.size()) + " bytes",
                            "pixels");
  if (rowBytes + 1 > LargestStripeBytes)
    throw ArgumentException("PNG encoding takes rows of at most " + ToText(LargestStripeBytes - 1) + " bytes", "width");
  const int stripes = PngEncoder::StripeCount(width, height, format, static_cast<unsigned>(UsableCpuCount()));
  return PngEncoder::Encode(width, height, format, pixels, stripes);
}

}  // namespace Engine
