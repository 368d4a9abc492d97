/*
 * Saves images as files below a pictures folder chosen once, at construction. A save fixes its
 * target path and whether it will be refused at the call, then hands the writing to answers_ as a
 * task. The task writes or logs a warning, and posts the result to the main thread, where the
 * caller's callback runs.
 */
#include "platform/sdk/gallery/simulated_gallery.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/engine/system/log.h"
#include "platform/reactive/main_thread_dispatcher.h"
#include "platform/sdk/sdk_environment.h"

namespace Sdk::Gallery {
namespace {

// The written file, or nothing after a warning saying why not.
std::optional<std::filesystem::path> Write(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  // A folder that already exists is not an error here.
  if (error) {
    Engine::Log::Warning("Gallery: cannot create " + file.parent_path().string() + ": " + error.message());
    return std::nullopt;
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffered bytes, so a write that fails only then still shows in the check
  // below.
  out.close();
  if (!out) {
    Engine::Log::Warning("Gallery: cannot write " + file.string() + ": " + std::strerror(errno));
    return std::nullopt;
  }
  return file;
}

}  // namespace

SharedInstance<IGallery>& SharedGallery() {
  static SharedInstance<IGallery> gallery(
      [] { return std::make_shared<SimulatedGallery>(Environment::LoadSettings(SimulatedGallery::SettingsName)); });
  return gallery;
}

// Picks the folder in order: the settings' picturesDir, the desktop's folder, then "pictures". A
// relative name goes under the data folder, so "shots" with data folder /data gives /data/shots.
// Without a data folder it leaves picturesDir_ empty, and saves are then refused.
SimulatedGallery::SimulatedGallery(const Settings& settings, const std::filesystem::path& desktopPictures)
    : failSaves_(settings.Get("failSaves", false)) {
  settings.CheckKeys({"picturesDir", "failSaves"});
  const std::filesystem::path dataDir = Environment::DataDir();
  std::filesystem::path pictures = settings.Get("picturesDir", "");
  if (pictures.empty() && !desktopPictures.empty()) {
    picturesDir_ = desktopPictures;
    return;
  }
  if (pictures.empty()) pictures = "pictures";
  if (pictures.is_absolute())
    picturesDir_ = pictures;
  else if (!dataDir.empty())
    picturesDir_ = dataDir / pictures;
}

void SimulatedGallery::SaveImageToGallery(std::vector<std::uint8_t> mediaBytes, std::string album, std::string fileName,
                                          MediaSaveCallback callback) {
  const std::filesystem::path file = picturesDir_.empty() ? std::filesystem::path() : picturesDir_ / album / fileName;
  // A refused save still goes through the task below, so its callback is answered by the same
  // route as a successful one.
  const bool refuse = failSaves_ || picturesDir_.empty();
  // The task owns the bytes, path and callback and does not touch the gallery's members.
  answers_.Deliver(0.0, [file, refuse, bytes = std::move(mediaBytes), callback = std::move(callback)](double) {
    std::optional<std::filesystem::path> saved;
    if (refuse)
      Engine::Log::Warning(file.empty() ? "Gallery: no data folder to save into"
                                        : "Gallery: the gallery refused the image");
    else
      saved = Write(file, bytes);
    Rx::MainThreadDispatcher::Post([callback, saved] { callback(saved.has_value(), saved ? saved->string() : ""); });
  });
}

}  // namespace Sdk::Gallery
