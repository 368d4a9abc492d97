#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/sdk/shared_instance.h"

// The gallery-saving plugin: puts an image into an album of the device's picture gallery.
namespace Sdk::Gallery {

// success, and the path the image was saved under (empty on failure).
using MediaSaveCallback = std::function<void(bool success, const std::string& path)>;

class IGallery {
 public:
  virtual ~IGallery() = default;
  // Saves the encoded image as fileName in the album, never over an image saved before: a name
  // that is taken gets a number before its extension, and the answer's path says which was used.
  // The callback comes later, on the main thread, once for every call made while the gallery lives.
  virtual void SaveImageToGallery(std::vector<std::uint8_t> mediaBytes, std::string album, std::string fileName,
                                  MediaSaveCallback callback) = 0;
};

// The simulation unless a test put a double in its place.
SharedInstance<IGallery>& SharedGallery();

}  // namespace Sdk::Gallery
