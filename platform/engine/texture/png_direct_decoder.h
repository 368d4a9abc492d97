#pragma once

#include <cstdint>
#include <span>

#include "platform/engine/texture/png_codec.h"

namespace Engine::PngDirectDecoder {

// Whether Decode below reads images of this kind: 8-bit RGB without a transparent colour, or 8-bit
// RGBA, not interlaced. These are what the encoder writes, and screen-sized images are large: inflating the whole
// image data at once with libdeflate and undoing the row filters here is several times faster than
// decoding row by row.
bool Reads(int bitDepth, int colorType, int interlace, bool transparentColour);

// Decodes a PNG file of such an image whose header (width and height already checked against the
// limits) has been read. Checks every chunk's CRC, the zlib stream with its Adler-32, the size of the
// image data, the row filters and the end chunk. Throws ImageDecodeException.
PngImage Decode(std::span<const std::uint8_t> png, int width, int height, TextureFormat format);

}  // namespace Engine::PngDirectDecoder
