#include "platform/engine/ui/raw_image.h"

#include <utility>

#include "platform/engine/ui/reporting_failure.h"

namespace Engine::UI {

RawImage::~RawImage() {
  if (load_) --withLoaders_;
}

void RawImage::SetTexture(std::shared_ptr<Texture2D> texture) { Replace(std::move(texture), nullptr); }

void RawImage::SetTextureLoader(TextureLoader load) { Replace(nullptr, std::move(load)); }

void RawImage::Replace(std::shared_ptr<Texture2D> texture, TextureLoader load) {
  if (load_) --withLoaders_;
  if (load) ++withLoaders_;
  load_ = std::move(load);
  loaded_ = false;
  texture_ = std::move(texture);
}

DrawContent RawImage::Content(Rect&, Vector2) const {
  // A loader's empty answer shows nothing, where an image without a texture shows its colour.
  if (!texture_ && !load_) return SolidFill{};
  return TextureFill{texture_, uvRect_};
}

RawImage::TextureWork RawImage::ComeNear(std::uint64_t pass, bool mayLoad) {
  nearPass_ = pass;
  if (!mayLoad || loaded_ || !load_) return nullptr;
  loaded_ = true;
  // A copy, since the loader may set another in its place.
  const TextureLoader load = load_;
  return ReportingFailure(load);
}

void RawImage::GoFar() {
  if (!load_) return;
  loaded_ = false;
  texture_.reset();
}

}  // namespace Engine::UI
