#pragma once

#include <string>
#include <vector>

#include "platform/engine/texture/texture2d.h"
#include "platform/sdk/share/share_sheet.h"

namespace Sdk::Share {

// One share request: the files it carries, then Share to open the share sheet with them.
class NativeShare {
 public:
  // The texture as it is now, encoded as PNG under fileName.
  NativeShare& AddFile(const Engine::Texture2D& texture, std::string fileName);
  void Share() const;

 private:
  std::vector<SharedFile> files_;
};

}  // namespace Sdk::Share
