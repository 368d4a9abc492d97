/*
 * Looks up an SDL copy by the engine texture's address, refreshes it if it is stale, and returns a
 * raw pointer that the cache still owns. A lookup decides whether an upload is due, the upload
 * chooses the range of rows, and the row copy reverses their order for SDL. Lookups stamp entries
 * with the current frame number, which the end-of-frame sweep compares before advancing it.
 */
#include "platform/engine/backend/render/texture_cache.h"

#include <cstring>
#include <utility>

#include "platform/engine/backend/render/vertical_flip.h"

namespace Engine::Backend {
namespace {

// Compares ownership rather than addresses, which also works once the held texture has expired and
// needs no lock.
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
      // Dropping the old copy forces a full upload; a new texture of the same size would otherwise
      // keep its predecessor's pixels outside the dirty rows.
      entry = Entry{};
      entry.source = texture;
    }
    Upload(*texture, entry);
  }
  entry.lastUsedFrame = frame_;
  return entry.copy.get();
}

void TextureCache::Upload(Texture2D& texture, Entry& entry) {
  int first = 0;
  int last = texture.height() - 1;
  if (!entry.copy || entry.width != texture.width() || entry.height != texture.height() ||
      entry.format != texture.format()) {
    // Static: a streaming texture keeps a second copy of its pixels for locking, which a list of
    // pictures would pay for each one.
    entry.copy.reset(SDL_CreateTexture(renderer_, SdlFormat(texture.format()), SDL_TEXTUREACCESS_STATIC,
                                       texture.width(), texture.height()));
    if (!entry.copy) ThrowSdlError("Cannot create a texture");
    SDL_SetTextureBlendMode(entry.copy.get(), SDL_BLENDMODE_BLEND);
    entry.width = texture.width();
    entry.height = texture.height();
    entry.format = texture.format();
  } else if (const auto dirty = texture.DirtyRows()) {
    // A stroke changes a band of rows a frame: only that band travels.
    first = dirty->first;
    last = dirty->last;
  } else {
    // An empty range: the version moved but no rows were marked, so only the version is recorded.
    first = last + 1;
  }
  if (first <= last) CopyRows(texture, entry, first, last);
  texture.ClearDirtyRows();
  entry.version = texture.Version();
}

void TextureCache::CopyRows(const Texture2D& texture, const Entry& entry, int first, int last) {
  const VerticalFlip flip(texture.height());
  // In SDL's top-down order the band starts at the flipped last row.
  const SDL_Rect band{0, flip.Row(last), texture.width(), last - first + 1};
  const std::size_t pitch = std::as_const(texture).Row(first).size();
  band_.resize(pitch * static_cast<std::size_t>(band.h));
  for (int row = first; row <= last; ++row) {
    const auto source = std::as_const(texture).Row(row);
    // With height 10 and rows 2 to 4, the band starts at y 5; row 4 lands first in the buffer and
    // row 2, flipped to 7, lands third.
    std::memcpy(band_.data() + static_cast<std::ptrdiff_t>(flip.Row(row) - band.y) * static_cast<std::ptrdiff_t>(pitch),
                source.data(), source.size());
  }
  if (SDL_UpdateTexture(entry.copy.get(), &band, band_.data(), static_cast<int>(pitch)) != 0)
    ThrowSdlError("Cannot update a texture");
}

void TextureCache::EndFrame() {
  std::erase_if(entries_, [this](const auto& item) {
    const Entry& entry = item.second;
    // A copy last used in frame 10 goes at the end of frame 610.
    return entry.source.expired() || frame_ - entry.lastUsedFrame >= MaxIdleFrames;
  });
  ++frame_;
}

}  // namespace Engine::Backend
