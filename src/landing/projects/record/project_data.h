#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/system/event.h"
#include "platform/engine/texture/png_codec.h"
#include "platform/engine/texture/texture2d.h"
#include "src/landing/projects/record/lazy_text.h"
#include "src/landing/projects/record/shared_text.h"

namespace Tabula::Landing::Infrastructure {
class ProjectDataJson;
}

namespace Tabula::Landing::Core {

struct DecodedImage;

// One drawing the user keeps: its place in the store, its name, and the board and its thumbnail both as
// stored text (base64 PNG) and as textures. Textures are shared, not copied: the board handed to
// SetBoardTexture stays the caller's live texture. Held by shared_ptr, since the board presenter and the
// project list each keep the object they were handed and its decoded textures.
class ProjectData {
 public:
  static constexpr int ThumbWidth = 400;
  static constexpr int ThumbHeight = 210;
  // A stored board may have at most this many times the screen's pixels: boards are made at the screen's
  // size, and one drawn on another phone is fitted to this one, but a record that declares a far larger
  // image is damaged, and decoding it could take all memory.
  static constexpr int BoardAreaFactor = 16;

  // The most pixels a board may have: BoardAreaFactor screens (a PNG decodes no more than
  // PngCodec::maxPixels in any case). Reads the screen: main thread only.
  static std::uint64_t LargestBoardPixels();
  // Throws ImageDecodeException, saying so, for a board larger than LargestBoardPixels; main thread only.
  static void CheckBoardSize(Engine::PngSize size);

  ProjectData(int index, std::string projectName, std::shared_ptr<Engine::Texture2D> board);
  // Textures are decoded from the texts when first asked for.
  ProjectData(int index, std::string projectName, std::string boardStr, std::string thumbnailStr);
  // The same over texts that stay inside the record they were read from.
  ProjectData(int index, std::string projectName, SharedText boardStr, SharedText thumbnailStr);
  // Finds an image's text in the store when it is needed, so that a list of projects holds no record's
  // text; nothing when the stored record is no longer the one this project was read from.
  using TextReader = std::function<std::optional<SharedText>()>;
  // storedVersion names the stored record the project was read from (see StoredVersion).
  ProjectData(int index, std::string projectName, TextReader boardReader, TextReader thumbnailReader,
              std::uint64_t storedVersion);
  ProjectData(const ProjectData&) = delete;
  ProjectData& operator=(const ProjectData&) = delete;

  int ProjectIndex() const { return projectIndex; }
  const std::string& ProjectName() const { return projectName; }
  // For a project made with readers, the text is read from the store when first asked for, and kept.
  std::string_view BoardStr() const { return boardStr.View(); }
  std::string_view ThumbnailStr() const { return thumbnailStr.View(); }
  // A number naming the stored record this project was read from: two projects of the same version
  // show the same record. 0 for a project that was not read through readers.
  std::uint64_t StoredVersion() const { return storedVersion; }

  // Makes a new thumbnail and encodes both images. Throws ArgumentException for a null board.
  void SetBoardTexture(std::shared_ptr<Engine::Texture2D> board);
  // A stored text that does not decode yields an empty white board of the thumbnail's size, so that a
  // damaged record still shows and opens; OnImageBroken reports it. So does an image of a size the record
  // cannot hold (a thumbnail other than ThumbWidth x ThumbHeight, a board larger than BoardAreaFactor
  // screens), refused from its header before it is decoded. The board's bound reads the screen: main
  // thread only.
  std::shared_ptr<Engine::Texture2D> GetBoardTexture();
  std::shared_ptr<Engine::Texture2D> GetThumbnailTexture();
  // The thumbnail decoded afresh for whoever shows it, neither its text nor the texture kept here, so
  // that a long list holds only the thumbnails on the screen. The kept one when there is one.
  std::shared_ptr<Engine::Texture2D> LoadThumbnailTexture() { return ThumbnailDecoding()(); }
  // The same in two steps: the text is read here, and the decoding it answers may run on any thread
  // while the project lives and nothing else uses it (a broken image is reported from there).
  std::function<std::shared_ptr<Engine::Texture2D>()> ThumbnailDecoding();
  // True once GetBoardTexture found that the stored board text does not decode (or is no longer stored).
  bool BoardUnreadable() const { return boardUnreadable; }
  void ChangeIndex(int newIndex) { projectIndex = newIndex; }
  Infrastructure::ProjectDataJson Serialize() const;

  // Raised once at most, with the reason, for the first stored image text that does not decode.
  Engine::Event<const std::string&> OnImageBroken;

 private:
  static std::shared_ptr<Engine::Texture2D> GenerateThumbnail(const Engine::Texture2D& board);
  // The decoding's outcome as a texture: the image, or nothing and the report.
  std::shared_ptr<Engine::Texture2D> Decoded(DecodedImage decoded, const char* image);
  // The thumbnail decoded from its text, or an empty one in its place.
  std::shared_ptr<Engine::Texture2D> DecodeThumbnail(DecodedImage decoded);

  int projectIndex;
  std::string projectName;
  LazyText boardStr;
  LazyText thumbnailStr;
  std::uint64_t storedVersion = 0;
  std::shared_ptr<Engine::Texture2D> boardTexture;
  std::shared_ptr<Engine::Texture2D> thumbnailTexture;
  bool brokenImageReported = false;
  bool boardUnreadable = false;
};

}  // namespace Tabula::Landing::Core
