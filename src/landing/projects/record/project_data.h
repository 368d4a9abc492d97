#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/engine/system/event.h"
#include "platform/engine/texture/texture2d.h"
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

  ProjectData(int index, std::string projectName, std::shared_ptr<Engine::Texture2D> board);
  // Textures are decoded from the texts when first asked for.
  ProjectData(int index, std::string projectName, std::string boardStr, std::string thumbnailStr);
  // The same over texts that stay inside the record they were read from.
  ProjectData(int index, std::string projectName, SharedText boardStr, SharedText thumbnailStr);
  // Finds the board text again when it is first needed, so that a list of projects does not hold every
  // board; nothing when the stored board is no longer the one this project was read with.
  using BoardReader = std::function<std::optional<SharedText>()>;
  ProjectData(int index, std::string projectName, BoardReader boardReader, SharedText thumbnailStr);
  ProjectData(const ProjectData&) = delete;
  ProjectData& operator=(const ProjectData&) = delete;

  int ProjectIndex() const { return projectIndex; }
  const std::string& ProjectName() const { return projectName; }
  // Reads the board text first, for a project made with a BoardReader.
  std::string_view BoardStr() const;
  std::string_view ThumbnailStr() const { return thumbnailStr.View(); }

  // Makes a new thumbnail and encodes both images. Throws ArgumentException for a null board.
  void SetBoardTexture(std::shared_ptr<Engine::Texture2D> board);
  // A stored text that does not decode yields an empty white board of the thumbnail's size, so that a
  // damaged record still shows and opens; OnImageBroken reports it. So does an image of a size the record
  // cannot hold (a thumbnail other than ThumbWidth x ThumbHeight, a board larger than BoardAreaFactor
  // screens), refused from its header before it is decoded. The board's bound reads the screen: main
  // thread only.
  std::shared_ptr<Engine::Texture2D> GetBoardTexture();
  std::shared_ptr<Engine::Texture2D> GetThumbnailTexture();
  // True once GetBoardTexture found that the stored board text does not decode (or is no longer stored).
  bool BoardUnreadable() const { return boardUnreadable; }
  // GetThumbnailTexture for every project at once, the decoding spread over the processor's cores;
  // broken images are reported in the order of the projects, on the calling thread.
  static void DecodeThumbnails(std::span<const std::shared_ptr<ProjectData>> projects);
  void ChangeIndex(int newIndex) { projectIndex = newIndex; }
  Infrastructure::ProjectDataJson Serialize() const;

  // Raised once at most, with the reason, for the first stored image text that does not decode.
  Engine::Event<const std::string&> OnImageBroken;

 private:
  static std::shared_ptr<Engine::Texture2D> GenerateThumbnail(const Engine::Texture2D& board);
  // The decoding's outcome as a texture: the image, or nothing and the report.
  std::shared_ptr<Engine::Texture2D> Decoded(DecodedImage decoded, const char* image);
  // The thumbnail decoded, or an empty one in its place.
  void TakeThumbnail(DecodedImage decoded);

  int projectIndex;
  std::string projectName;
  mutable SharedText boardStr;
  mutable BoardReader boardReader;  // until it has been asked
  mutable bool boardGone = false;
  SharedText thumbnailStr;
  std::shared_ptr<Engine::Texture2D> boardTexture;
  std::shared_ptr<Engine::Texture2D> thumbnailTexture;
  bool brokenImageReported = false;
  bool boardUnreadable = false;
};

}  // namespace Tabula::Landing::Core
