#include "platform/engine/backend/render/texture_cache.h"

#include <cstring>

#include "platform/engine/backend/render/vertical_flip.h"

namespace Engine::Backend {
namespace {

bool SameTexture(const std::weak_ptr<Texture2D>& held, const std::shared_ptr<Texture2D>& texture) {
  return !held.owner_before(texture) && !texture.owner_before(held);
}

Uint32 SdlFormat(TextureFormat format) {
  return format == TextureFormat::RGB24 ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_RGBA32;
}

}  // namespace

SDL_Texture* TextureCache::Get(const std::shared_ptr<Texture2D>& texture) {
  if (!texture || texture->width() <= 0 || texture->height() <= 0) return nullptr;
  auto [position, added] = entries_.try_emplace(texture.get());
  Entry& entry = position->second;
  const bool fresh = added || !SameTexture(entry.source, texture);
  if (fresh || entry.version != texture->Version()) {
    if (fresh) {
      entry = Entry{};
      entry.source = texture;
    }
    Upload(*texture, entry);
  }
  entry.lastUsedFrame = frame_;
  return entry.copy.get();
}

void TextureCache::Upload(const Texture2D& texture, Entry& entry) {
  if (!entry.copy || entry.width != texture.width() || entry.height != texture.height() ||
      entry.format != texture.format()) {
    entry.copy.reset(SDL_CreateTexture(renderer_, SdlFormat(texture.format()), SDL_TEXTUREACCESS_STREAMING,
                                       texture.width(), texture.height()));
    if (!entry.copy) ThrowSdlError("Cannot create a texture");
    SDL_SetTextureBlendMode(entry.copy.get(), SDL_BLENDMODE_BLEND);
    entry.width = texture.width();
    entry.height = texture.height();
    entry.format = texture.format();
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(entry.copy.get(), nullptr, &pixels, &pitch) != 0) ThrowSdlError("Cannot update a texture");
  const VerticalFlip flip(texture.height());
  for (int row = 0; row < texture.height(); ++row) {
    const auto source = texture.Row(row);
    std::memcpy(static_cast<std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(flip.Row(row)) * pitch, source.data(),
                source.size());
  }
  SDL_UnlockTexture(entry.copy.get());
  entry.version = texture.Version();
}

void TextureCache::EndFrame() {
  std::erase_if(entries_, [this](const auto& item) {
    const Entry& entry = item.second;
    return entry.source.expired() || frame_ - entry.lastUsedFrame >= MaxIdleFrames;
  });
  ++frame_;
}

}  // namespace Engine::Backend
