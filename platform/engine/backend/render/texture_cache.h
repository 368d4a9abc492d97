#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/backend/render/sdl_handles.h"
#include "platform/engine/texture/texture2d.h"

namespace Engine::Backend {

// SDL copies of the engine's textures, one per texture. A copy is uploaded again only when its
// texture's version has moved (Apply, LoadImage) since the last upload, and then only the rows the
// texture marked as written, so what did not change is never copied and what changed is copied once.
// The cache is the one consumer of the textures' dirty rows. Copies of textures that are gone, or that were not
// drawn for a while, are dropped at the end of a frame.
class TextureCache {
 public:
  static constexpr std::uint64_t MaxIdleFrames = 600;

  explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}

  // The texture's SDL copy, up to date with its last version; nullptr for a texture without pixels.
  // Throws BackendException when SDL refuses the texture.
  SDL_Texture* Get(const std::shared_ptr<Texture2D>& texture);
  void EndFrame();

  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<Texture2D> source;
    TextureHandle copy;
    int width = 0;
    int height = 0;
    TextureFormat format = TextureFormat::RGBA32;
    std::uint64_t version = 0;
    std::uint64_t lastUsedFrame = 0;
  };

  // Everything for a new copy; afterwards only the rows written since the last upload.
  void Upload(Texture2D& texture, Entry& entry);
  void CopyRows(const Texture2D& texture, const Entry& entry, int first, int last);

  SDL_Renderer* renderer_;
  // Keyed by address; the weak pointer tells a new texture at a reused address from the old one.
  std::unordered_map<const Texture2D*, Entry> entries_;
  // The rows of an upload in SDL's top-down order, kept between uploads.
  std::vector<std::uint8_t> band_;
  std::uint64_t frame_ = 0;
};

}  // namespace Engine::Backend
