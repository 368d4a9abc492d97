#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/engine/texture/texture2d.h"
#include "platform/engine/ui/graphic.h"

namespace Engine::UI {

// A texture shown as it is, for pictures that change (one being drawn on) or that are made at run
// time (thumbnails). Without a texture it draws a plain rectangle in its colour.
//
// A long list of pictures gives each a loader instead: the picture is loaded as it comes near the
// screen (see StreamTextures) and let go again once it is far, so that memory follows what the
// screen shows, not the length of the list.
class RawImage : public Graphic {
 public:
  // Makes the texture; may answer null (nothing drawn). It runs on any thread, beside the work of the
  // other images that come near in the same frame, so it touches only what it holds.
  using TextureWork = std::function<std::shared_ptr<Texture2D>()>;
  // Called on the main thread when the image comes on the screen or near it: what the work needs from
  // the main thread's state is read here.
  using TextureLoader = std::function<TextureWork()>;

  RawImage() = default;
  ~RawImage() override;

  const std::shared_ptr<Texture2D>& texture() const { return texture_; }
  // Shows this texture from now on; a loader set before is dropped.
  void SetTexture(std::shared_ptr<Texture2D> texture);
  // Replaces the texture: texture() stays null until the image is near the screen; it is let go again when
  // the image is far away, and loaded anew if it comes back.
  void SetTextureLoader(TextureLoader load);
  bool hasTextureLoader() const { return static_cast<bool>(load_); }
  // How many raw images have a loader, in any scene: none, and streaming has nothing to look for.
  static std::size_t withLoaders() { return withLoaders_; }

  // The part of the texture shown, 0..1 across it, origin at its bottom left.
  Rect uvRect() const { return uvRect_; }
  void SetUvRect(Rect uvRect) { uvRect_ = uvRect; }

  DrawContent Content(Rect& screenRect, Vector2 pixelsPerUnit) const override;

 private:
  friend struct NearImages;

  // Near the screen on this pass of the streaming: the loader's work when it has not answered yet and
  // may now, else nothing. The work's texture is then handed to Take.
  TextureWork ComeNear(std::uint64_t pass, bool mayLoad);
  void Take(std::shared_ptr<Texture2D> texture) { texture_ = std::move(texture); }
  // Far from the screen: a loaded texture is let go.
  void GoFar();
  void Replace(std::shared_ptr<Texture2D> texture, TextureLoader load);

  static inline std::size_t withLoaders_ = 0;

  std::shared_ptr<Texture2D> texture_;
  Rect uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
  TextureLoader load_;
  // The loader has answered since the image last came near.
  bool loaded_ = false;
  // In the scene's list of images near the screen, whose passes notice when it goes far.
  bool listed_ = false;
  std::uint64_t nearPass_ = 0;
};

}  // namespace Engine::UI
