#include "src/landing/projects/project_data.h"

#include <algorithm>

#include "platform/engine/system/exceptions.h"
#include "platform/engine/texture/graphics.h"
#include "platform/engine/texture/render_texture.h"
#include "src/landing/projects/base64.h"
#include "src/landing/projects/project_data_json.h"
#include "src/landing/projects/thumbnail_layout.h"

namespace Tabula::Landing::Core {
namespace {

std::string EncodeImage(const Engine::Texture2D& texture) { return Base64::Encode(texture.EncodeToPNG()); }

std::shared_ptr<Engine::Texture2D> EmptyBoard() {
  auto board = std::make_shared<Engine::Texture2D>(ProjectData::ThumbWidth, ProjectData::ThumbHeight,
                                                   Engine::TextureFormat::RGB24, false);
  for (int y = 0; y < board->height(); ++y) std::ranges::fill(board->Row(y), std::uint8_t{255});
  board->Apply();
  return board;
}

// Makes the given target the active one for as long as it lives, then restores the one before.
class ActiveRenderTexture {
 public:
  explicit ActiveRenderTexture(Engine::RenderTexture& target) : previous(Engine::RenderTexture::active()) {
    Engine::RenderTexture::SetActive(&target);
  }
  ~ActiveRenderTexture() { Engine::RenderTexture::SetActive(previous); }
  ActiveRenderTexture(const ActiveRenderTexture&) = delete;
  ActiveRenderTexture& operator=(const ActiveRenderTexture&) = delete;

 private:
  Engine::RenderTexture* previous;
};

}  // namespace

ProjectData::ProjectData(int index, std::string projectName, std::shared_ptr<Engine::Texture2D> board)
    : projectIndex(index), projectName(std::move(projectName)) {
  SetBoardTexture(std::move(board));
}

ProjectData::ProjectData(int index, std::string projectName, std::string boardStr, std::string thumbnailStr)
    : projectIndex(index),
      projectName(std::move(projectName)),
      boardStr(std::move(boardStr)),
      thumbnailStr(std::move(thumbnailStr)) {}

void ProjectData::SetBoardTexture(std::shared_ptr<Engine::Texture2D> board) {
  if (!board) throw Engine::ArgumentException("A project needs a board texture", "board");
  // Everything is made before anything changes, so a failure leaves the project as it was.
  auto thumbnail = GenerateThumbnail(*board);
  std::string encodedBoard = EncodeImage(*board);
  thumbnailStr = EncodeImage(*thumbnail);
  boardStr = std::move(encodedBoard);
  boardTexture = std::move(board);
  thumbnailTexture = std::move(thumbnail);
}

std::shared_ptr<Engine::Texture2D> ProjectData::GetBoardTexture() {
  if (!boardTexture) {
    boardTexture = Decode(boardStr, "board");
    boardUnreadable = !boardTexture;
    if (boardUnreadable) boardTexture = EmptyBoard();
  }
  return boardTexture;
}

std::shared_ptr<Engine::Texture2D> ProjectData::GetThumbnailTexture() {
  if (!thumbnailTexture) {
    thumbnailTexture = Decode(thumbnailStr, "thumbnail");
    if (!thumbnailTexture) thumbnailTexture = EmptyBoard();
  }
  return thumbnailTexture;
}

Infrastructure::ProjectDataJson ProjectData::Serialize() const { return Infrastructure::ProjectDataJson::From(*this); }

// Scaling runs on the processor with an area-averaging filter, so a thin line on a large board still
// shows as grey in the small picture instead of falling between sampled pixels.
std::shared_ptr<Engine::Texture2D> ProjectData::GenerateThumbnail(const Engine::Texture2D& board) {
  const ThumbnailLayout layout = ThumbnailLayout::For(board.width(), board.height(), ThumbWidth, ThumbHeight);
  Engine::RenderTexture scaled(layout.scaledWidth, layout.scaledHeight, 24);
  ActiveRenderTexture active(scaled);
  Engine::Graphics::Blit(board, scaled);

  // Opaque like the board it shows.
  auto thumbnail = std::make_shared<Engine::Texture2D>(ThumbWidth, ThumbHeight, Engine::TextureFormat::RGB24, false);
  thumbnail->ReadPixels({static_cast<float>(layout.xOffset), static_cast<float>(layout.yOffset),
                         static_cast<float>(ThumbWidth), static_cast<float>(ThumbHeight)},
                        0, 0);
  thumbnail->Apply();
  return thumbnail;
}

std::shared_ptr<Engine::Texture2D> ProjectData::Decode(const std::string& text, const char* image) {
  try {
    auto texture = std::make_shared<Engine::Texture2D>(4, 4);
    texture->LoadImage(Base64::Decode(text));
    return texture;
  } catch (const std::exception& error) {  // whatever the damage, this image alone is lost
    if (!brokenImageReported) {
      brokenImageReported = true;
      OnImageBroken.Raise(std::string("the ") + image + " image does not decode: " + error.what());
    }
    return nullptr;
  }
}

}  // namespace Tabula::Landing::Core
