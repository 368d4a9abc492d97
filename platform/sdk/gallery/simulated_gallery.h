#pragma once

#include <filesystem>

#include "platform/sdk/worker_answers.h"
#include "platform/sdk/gallery/gallery.h"
#include "platform/sdk/sdk_settings.h"

namespace Sdk::Gallery {

// The desktop stand-in, set up from the settings file "gallery":
//   {"picturesDir": "pictures", "failSaves": false}
// An image goes to <pictures dir>/<album>/<file name>, or, when that name is taken, to the first free
// of "<name> (2).<ext>", "<name> (3).<ext>", ...; a relative pictures folder lies in the data folder. Without "picturesDir" the pictures folder is `desktopPictures` when one is given (the
// user's own, for a window), else "pictures" in the data folder (a headless run or a test writes
// nothing into a home folder). Like a phone's gallery it writes on a thread of its own and answers on the main thread.
// A save fails, with a warning in the log, when the file cannot be written, when no data folder is
// configured, or always with "failSaves" (a full or locked gallery).
class SimulatedGallery final : public IGallery {
 public:
  static constexpr const char* SettingsName = "gallery";

  explicit SimulatedGallery(const Settings& settings, const std::filesystem::path& desktopPictures = {});

  void SaveImageToGallery(std::vector<std::uint8_t> mediaBytes, std::string album, std::string fileName,
                          MediaSaveCallback callback) override;

 private:
  std::filesystem::path picturesDir_;
  bool failSaves_;
  Sdk::WorkerAnswers answers_;
};

}  // namespace Sdk::Gallery
