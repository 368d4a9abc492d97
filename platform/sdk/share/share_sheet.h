#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdk/shared_instance.h"

// The share-sheet plugin: hands files to the system's share sheet, which lets the user pick where
// they go. Nothing comes back: the application never learns whether the user shared or cancelled.
namespace Sdk::Share {

struct SharedFile {
  std::string fileName;
  std::vector<std::uint8_t> bytes;
};

class IShareSheet {
 public:
  virtual ~IShareSheet() = default;
  virtual void Open(const std::vector<SharedFile>& files) = 0;
};

// The simulation unless a test put a double in its place.
SharedInstance<IShareSheet>& SharedShareSheet();

}  // namespace Sdk::Share
