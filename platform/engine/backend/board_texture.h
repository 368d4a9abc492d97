#pragma once

#include <memory>
#include <utility>

#include "platform/engine/texture/texture2d.h"

// The application tells the backend which texture is its drawing board, so that the headless
// driver can save the board alone. Header-only on purpose: code that registers its board does not
// link the backend (and SDL) for it. Main thread only.
namespace Engine::Backend {

namespace Detail {
inline std::shared_ptr<Texture2D>& BoardSlot() {
  static std::shared_ptr<Texture2D> board;
  return board;
}
}  // namespace Detail

// An empty pointer unregisters the board.
inline void SetBoardTexture(std::shared_ptr<Texture2D> texture) { Detail::BoardSlot() = std::move(texture); }
inline const std::shared_ptr<Texture2D>& BoardTexture() { return Detail::BoardSlot(); }

}  // namespace Engine::Backend
