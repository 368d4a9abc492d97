/*
 * Collects PNG-encoded files and opens the shared sheet with them; the list is kept, so sharing
 * twice sends the same files again.
 */
#include "platform/sdk/share/native_share.h"

#include <utility>

namespace Sdk::Share {

NativeShare& NativeShare::AddFile(const Engine::Texture2D& texture, std::string fileName) {
  files_.push_back({std::move(fileName), texture.EncodeToPNG()});
  return *this;
}

void NativeShare::Share() const { SharedShareSheet().Get()->Open(files_); }

}  // namespace Sdk::Share
