#pragma once

#include <memory>
#include <string>

#include "platform/engine/system/event.h"
#include "platform/engine/texture/texture2d.h"

namespace Tabula::Landing::Infrastructure {
class ProjectDataJson;
}

namespace Tabula::Landing::Core {

// One drawing the user keeps: its place in the store, its name, and the board and its thumbnail both as
// stored text (base64 PNG) and as textures. Textures are shared, not copied: the board handed to
// SetBoardTexture stays the caller's live texture. Held by shared_ptr, since the board presenter and the
// project list each keep the object they were handed and its decoded textures.
class ProjectData {
 public:
  static constexpr int ThumbWidth = 400;
  static constexpr int ThumbHeight = 210;

  ProjectData(int index, std::string projectName, std::shared_ptr<Engine::Texture2D> board);
  // Textures are decoded from the texts when first asked for.
  ProjectData(int index, std::string projectName, std::string boardStr, std::string thumbnailStr);
  ProjectData(const ProjectData&) = delete;
  ProjectData& operator=(const ProjectData&) = delete;

  int ProjectIndex() const { return projectIndex; }
  const std::string& ProjectName() const { return projectName; }
  const std::string& BoardStr() const { return boardStr; }
  const std::string& ThumbnailStr() const { return thumbnailStr; }

  // Makes a new thumbnail and encodes both images. Throws ArgumentException for a null board.
  void SetBoardTexture(std::shared_ptr<Engine::Texture2D> board);
  // A stored text that does not decode yields an empty white board of the thumbnail's size, so that a
  // damaged record still shows and opens; OnImageBroken reports it.
  std::shared_ptr<Engine::Texture2D> GetBoardTexture();
  std::shared_ptr<Engine::Texture2D> GetThumbnailTexture();
  // True once GetBoardTexture found that the stored board text does not decode.
  bool BoardUnreadable() const { return boardUnreadable; }
  void ChangeIndex(int newIndex) { projectIndex = newIndex; }
  Infrastructure::ProjectDataJson Serialize() const;

  // Raised once at most, with the reason, for the first stored image text that does not decode.
  Engine::Event<const std::string&> OnImageBroken;

 private:
  static std::shared_ptr<Engine::Texture2D> GenerateThumbnail(const Engine::Texture2D& board);
  // Nothing when the text does not decode.
  std::shared_ptr<Engine::Texture2D> Decode(const std::string& text, const char* image);

  int projectIndex;
  std::string projectName;
  std::string boardStr;
  std::string thumbnailStr;
  std::shared_ptr<Engine::Texture2D> boardTexture;
  std::shared_ptr<Engine::Texture2D> thumbnailTexture;
  bool brokenImageReported = false;
  bool boardUnreadable = false;
};

}  // namespace Tabula::Landing::Core
