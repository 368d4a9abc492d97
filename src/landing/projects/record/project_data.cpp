#include "src/landing/projects/record/project_data.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/engine/input/screen.h"
#include "platform/engine/system/exceptions.h"
#include "platform/engine/system/to_text.h"
#include "platform/engine/texture/graphics.h"
#include "platform/engine/texture/png_codec.h"
#include "src/landing/projects/record/base64.h"
#include "src/landing/projects/record/project_data_json.h"
#include "src/landing/projects/record/thumbnail_layout.h"

namespace Tabula::Landing::Core {

struct DecodedImage {
  std::shared_ptr<Engine::Texture2D> texture;  // null when the text does not decode
  std::string error;
};

namespace {

using SizeCheck = void (*)(Engine::PngSize size);

std::string SizeText(Engine::PngSize size) { return Engine::ToText(size.width) + " x " + Engine::ToText(size.height); }

void CheckThumbnailSize(Engine::PngSize size) {
  if (size.width != ProjectData::ThumbWidth || size.height != ProjectData::ThumbHeight)
    throw Engine::ImageDecodeException("it is " + SizeText(size) + " pixels, not " +
                                       SizeText({ProjectData::ThumbWidth, ProjectData::ThumbHeight}));
}

// Safe to run on any thread while checkSize is: it touches nothing but its own texture. The size the image
// declares is checked before anything is allocated for it.
DecodedImage DecodeImage(std::string_view text, SizeCheck checkSize) {
  try {
    const std::vector<std::uint8_t> png = Base64::Decode(text);
    checkSize(Engine::PngCodec::ReadSize(png));
    auto texture = std::make_shared<Engine::Texture2D>(4, 4);
    texture->LoadImage(png);
    return {std::move(texture), {}};
  } catch (const std::exception& error) {  // whatever the damage, this image alone is lost
    return {nullptr, error.what()};
  }
}

DecodedImage DecodeImage(const LazyText& text, SizeCheck checkSize) {
  const std::string_view read = text.View();
  if (!text.Missing().empty()) return {nullptr, text.Missing()};
  return DecodeImage(read, checkSize);
}

std::string EncodeImage(const Engine::Texture2D& texture) { return Base64::Encode(texture.EncodeToPNG()); }

std::shared_ptr<Engine::Texture2D> EmptyBoard() {
  auto board = std::make_shared<Engine::Texture2D>(ProjectData::ThumbWidth, ProjectData::ThumbHeight,
                                                   Engine::TextureFormat::RGB24, false);
  for (int y = 0; y < board->height(); ++y) std::ranges::fill(board->Row(y), std::uint8_t{255});
  board->Apply();
  return board;
}

}  // namespace

std::uint64_t ProjectData::LargestBoardPixels() {
  return std::uint64_t{BoardAreaFactor} * static_cast<std::uint64_t>(Engine::Screen::width()) *
         static_cast<std::uint64_t>(Engine::Screen::height());
}

void ProjectData::CheckBoardSize(Engine::PngSize size) {
  if (static_cast<std::uint64_t>(size.width) * static_cast<std::uint64_t>(size.height) > LargestBoardPixels())
    throw Engine::ImageDecodeException("it is " + SizeText(size) + " pixels, more than " +
                                       Engine::ToText(BoardAreaFactor) + " times the screen's " +
                                       SizeText({Engine::Screen::width(), Engine::Screen::height()}));
}

ProjectData::ProjectData(int index, std::string projectName, std::shared_ptr<Engine::Texture2D> board)
    : projectIndex(index), projectName(std::move(projectName)) {
  SetBoardTexture(std::move(board));
}

ProjectData::ProjectData(int index, std::string projectName, std::string boardStr, std::string thumbnailStr)
    : ProjectData(index, std::move(projectName), SharedText(std::move(boardStr)), SharedText(std::move(thumbnailStr))) {}

ProjectData::ProjectData(int index, std::string projectName, SharedText boardStr, SharedText thumbnailStr)
    : projectIndex(index),
      projectName(std::move(projectName)),
      boardStr(std::move(boardStr)),
      thumbnailStr(std::move(thumbnailStr)) {}

ProjectData::ProjectData(int index, std::string projectName, TextReader boardReader, TextReader thumbnailReader,
                         std::uint64_t storedVersion)
    : projectIndex(index),
      projectName(std::move(projectName)),
      boardStr(std::move(boardReader)),
      thumbnailStr(std::move(thumbnailReader)),
      storedVersion(storedVersion) {}

void ProjectData::SetBoardTexture(std::shared_ptr<Engine::Texture2D> board) {
  if (!board) throw Engine::ArgumentException("A project needs a board texture", "board");
  // Everything is made before anything changes, so a failure leaves the project as it was. Each step
  // spreads over the cores itself: the user waits for this when leaving the board.
  auto thumbnail = GenerateThumbnail(*board);
  std::string encodedThumbnail = EncodeImage(*thumbnail);
  std::string encodedBoard = EncodeImage(*board);
  thumbnailStr = LazyText(SharedText(std::move(encodedThumbnail)));
  boardStr = LazyText(SharedText(std::move(encodedBoard)));
  boardTexture = std::move(board);
  thumbnailTexture = std::move(thumbnail);
}

std::shared_ptr<Engine::Texture2D> ProjectData::GetBoardTexture() {
  if (!boardTexture) {
    boardTexture = Decoded(DecodeImage(boardStr, &ProjectData::CheckBoardSize), "board");
    boardUnreadable = !boardTexture;
    if (boardUnreadable) boardTexture = EmptyBoard();
  }
  return boardTexture;
}

std::shared_ptr<Engine::Texture2D> ProjectData::GetThumbnailTexture() {
  if (!thumbnailTexture) thumbnailTexture = DecodeThumbnail(DecodeImage(thumbnailStr, CheckThumbnailSize));
  return thumbnailTexture;
}

std::function<std::shared_ptr<Engine::Texture2D>()> ProjectData::ThumbnailDecoding() {
  if (thumbnailTexture) return [kept = thumbnailTexture] { return kept; };
  return [this, text = thumbnailStr.Unkept()] { return DecodeThumbnail(DecodeImage(text, CheckThumbnailSize)); };
}

Infrastructure::ProjectDataJson ProjectData::Serialize() const { return Infrastructure::ProjectDataJson::From(*this); }

// Scaling runs on the processor with an area-averaging filter, so a thin line on a large board still
// shows as grey in the small picture instead of falling between sampled pixels. Only the cut-out part of
// the scaled board is computed, the same pixels as scaling it all and reading the part back.
std::shared_ptr<Engine::Texture2D> ProjectData::GenerateThumbnail(const Engine::Texture2D& board) {
  const ThumbnailLayout layout = ThumbnailLayout::For(board.width(), board.height(), ThumbWidth, ThumbHeight);
  // Opaque like the board it shows.
  auto thumbnail = std::make_shared<Engine::Texture2D>(ThumbWidth, ThumbHeight, Engine::TextureFormat::RGB24, false);
  Engine::Graphics::BlitCrop(board, layout.scaledWidth, layout.scaledHeight, layout.xOffset, layout.yOffset,
                             *thumbnail);
  thumbnail->Apply();
  return thumbnail;
}

std::shared_ptr<Engine::Texture2D> ProjectData::DecodeThumbnail(DecodedImage decoded) {
  auto thumbnail = Decoded(std::move(decoded), "thumbnail");
  return thumbnail ? thumbnail : EmptyBoard();
}

std::shared_ptr<Engine::Texture2D> ProjectData::Decoded(DecodedImage decoded, const char* image) {
  if (decoded.texture) return std::move(decoded.texture);
  if (!brokenImageReported) {
    brokenImageReported = true;
    OnImageBroken.Raise(std::string("the ") + image + " image does not decode: " + decoded.error);
  }
  return nullptr;
}

}  // namespace Tabula::Landing::Core
