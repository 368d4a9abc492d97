/*
 * Keeps a drawing's board and thumbnail both as encoded text and as textures. SetBoardTexture
 * turns a new board into texts at once; stored texts become textures only when first needed, and
 * the board's text may itself be fetched from a reader as late as that. Images that fail end in
 * Decoded, which reports them, and a blank picture takes their place. The caches are filled
 * without locks, so one project must not be used from several threads at once.
 */
#include "src/landing/projects/project_data.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/engine/system/exceptions.h"
#include "platform/engine/system/parallel_for.h"
#include "platform/engine/texture/graphics.h"
#include "platform/engine/texture/render_texture.h"
#include "src/landing/projects/base64.h"
#include "src/landing/projects/project_data_json.h"
#include "src/landing/projects/thumbnail_layout.h"

namespace Tabula::Landing::Core {

// Carries a decoding result from a worker thread to the code that reports it: a texture with an
// empty error, or no texture and the reason.
struct DecodedImage {
  std::shared_ptr<Engine::Texture2D> texture;  // null when the text does not decode
  std::string error;
};

namespace {

// Safe to run on any thread: it touches nothing but its own texture.
DecodedImage DecodeImage(std::string_view text) {
  try {
    auto texture = std::make_shared<Engine::Texture2D>(4, 4);
    texture->LoadImage(Base64::Decode(text));
    return {std::move(texture), {}};
  } catch (const std::exception& error) {  // whatever the damage, this image alone is lost
    return {nullptr, error.what()};
  }
}

std::string EncodeImage(const Engine::Texture2D& texture) { return Base64::Encode(texture.EncodeToPNG()); }

// Takes the place of an image that cannot be decoded: every channel byte is 255, so it is white.
// It has the thumbnail's size even when it replaces a board.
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

ProjectData::ProjectData(int index, std::string projectName, SharedText boardStr, SharedText thumbnailStr)
    : projectIndex(index),
      projectName(std::move(projectName)),
      boardStr(std::move(boardStr)),
      thumbnailStr(std::move(thumbnailStr)) {}

ProjectData::ProjectData(int index, std::string projectName, BoardReader boardReader, SharedText thumbnailStr)
    : projectIndex(index),
      projectName(std::move(projectName)),
      boardReader(std::move(boardReader)),
      thumbnailStr(std::move(thumbnailStr)) {}

std::string_view ProjectData::BoardStr() const {
  if (boardReader) {
    // The reader is taken out before it is called, so it runs at most once, even if it throws.
    // When it yields nothing the text stays empty, and boardGone tells this from a text that was
    // stored empty.
    const BoardReader reader = std::exchange(boardReader, nullptr);
    if (auto text = reader())
      boardStr = std::move(*text);
    else
      boardGone = true;
  }
  return boardStr.View();
}

void ProjectData::SetBoardTexture(std::shared_ptr<Engine::Texture2D> board) {
  if (!board) throw Engine::ArgumentException("A project needs a board texture", "board");
  // Everything is made before anything changes, so a failure leaves the project as it was.
  auto thumbnail = GenerateThumbnail(*board);
  std::string encodedBoard = EncodeImage(*board);
  thumbnailStr = SharedText(EncodeImage(*thumbnail));
  boardStr = SharedText(std::move(encodedBoard));
  // A reader still pending would overwrite the new text with the stored one at the next BoardStr
  // call.
  boardReader = nullptr;
  boardGone = false;
  boardTexture = std::move(board);
  thumbnailTexture = std::move(thumbnail);
}

std::shared_ptr<Engine::Texture2D> ProjectData::GetBoardTexture() {
  if (!boardTexture) {
    const std::string_view text = BoardStr();
    // Relies on the BoardStr call above, which sets boardGone. A lost board skips decoding, so
    // that the report names the changed record rather than an undecodable empty text.
    boardTexture = boardGone ? Decoded({nullptr, "the stored record has changed since it was read"}, "board")
                             : Decode(text, "board");
    boardUnreadable = !boardTexture;
    if (boardUnreadable) boardTexture = EmptyBoard();
  }
  return boardTexture;
}

std::shared_ptr<Engine::Texture2D> ProjectData::GetThumbnailTexture() {
  if (!thumbnailTexture) {
    thumbnailTexture = Decode(thumbnailStr.View(), "thumbnail");
    // The blank picture is cached like a real one, so the broken text is not decoded again.
    if (!thumbnailTexture) thumbnailTexture = EmptyBoard();
  }
  return thumbnailTexture;
}

void ProjectData::DecodeThumbnails(std::span<const std::shared_ptr<ProjectData>> projects) {
  std::vector<DecodedImage> decoded(projects.size());
  // The workers only read the projects, and each result goes to its own slot, so no lock is
  // needed.
  Engine::ParallelFor(projects.size(), [&](std::size_t i) {
    if (!projects[i]->thumbnailTexture) decoded[i] = DecodeImage(projects[i]->thumbnailStr.View());
  });
  // Reports and assignments run here, in list order on the calling thread, so OnImageBroken
  // handlers do not run on a worker. A project listed twice is skipped the second time, as its
  // thumbnail is set by then.
  for (std::size_t i = 0; i < projects.size(); ++i) {
    ProjectData& project = *projects[i];
    if (project.thumbnailTexture) continue;
    project.thumbnailTexture = project.Decoded(std::move(decoded[i]), "thumbnail");
    if (!project.thumbnailTexture) project.thumbnailTexture = EmptyBoard();
  }
}

Infrastructure::ProjectDataJson ProjectData::Serialize() const { return Infrastructure::ProjectDataJson::From(*this); }

// Scaling runs on the processor with an area-averaging filter, so a thin line on a large board still
// shows as grey in the small picture instead of falling between sampled pixels.
std::shared_ptr<Engine::Texture2D> ProjectData::GenerateThumbnail(const Engine::Texture2D& board) {
  const ThumbnailLayout layout = ThumbnailLayout::For(board.width(), board.height(), ThumbWidth, ThumbHeight);
  Engine::RenderTexture scaled(layout.scaledWidth, layout.scaledHeight, 24);
  // Declared after scaled, so it is destroyed first and the previous target is active again before
  // scaled goes away.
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

std::shared_ptr<Engine::Texture2D> ProjectData::Decode(std::string_view text, const char* image) {
  return Decoded(DecodeImage(text), image);
}

std::shared_ptr<Engine::Texture2D> ProjectData::Decoded(DecodedImage decoded, const char* image) {
  if (decoded.texture) return std::move(decoded.texture);
  if (!brokenImageReported) {
    // Set before raising, so a handler that asks for the other image cannot cause a second report.
    // With both images broken, only the first one tried is reported.
    brokenImageReported = true;
    OnImageBroken.Raise(std::string("the ") + image + " image does not decode: " + decoded.error);
  }
  return nullptr;
}

}  // namespace Tabula::Landing::Core
