/*
 * Saves encoded images as files under a pictures folder fixed at construction, and reports each
 * result on the main thread. SaveImageToGallery works out the path and queues the job on answers_;
 * the job runs Write, which asks Numbered for names until one is free and fills the new file
 * through WriteAll. A failed save ends as a logged warning and a callback with false and an empty
 * path.
 */
#include "platform/sdk/gallery/simulated_gallery.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "platform/engine/system/log.h"
#include "platform/reactive/main_thread_dispatcher.h"
#include "platform/sdk/sdk_environment.h"

namespace Sdk::Gallery {
namespace {

// "name.png", then "name (2).png", "name (3).png", ...
std::filesystem::path Numbered(const std::filesystem::path& file, int number) {
  // Number 1 is the plain name, so the first copy is "(2)". Only the last extension is split off:
  // "a.b.png" becomes "a.b (2).png".
  if (number == 1) return file;
  return file.parent_path() / (file.stem().string() + " (" + std::to_string(number) + ")" + file.extension().string());
}

// write may take fewer bytes than asked, so the loop goes on from the offset reached: of 10 bytes
// with 4 taken, the next call offers 6. A signal before any byte was taken only repeats the call.
// Empty input succeeds without a write.
bool WriteAll(int descriptor, const std::vector<std::uint8_t>& bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t step = ::write(descriptor, bytes.data() + written, bytes.size() - written);
    if (step < 0 && errno == EINTR) continue;
    if (step <= 0) return false;
    written += static_cast<std::size_t>(step);
  }
  return true;
}

// The written file, or nothing after a warning saying why not. An image never replaces another: the
// first free name of Numbered is taken, and taken by creating the file exclusively, so that two
// savers at once, in this process or another, never end up in one file.
std::optional<std::filesystem::path> Write(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
  constexpr int MostNumbers = 10000;
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  if (error) {
    Engine::Log::Warning("Gallery: cannot create " + file.parent_path().string() + ": " + error.message());
    return std::nullopt;
  }
  for (int number = 1; number <= MostNumbers; ++number) {
    const std::filesystem::path target = Numbered(file, number);
    const int descriptor = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    // Only a taken name moves on to the next number; any other error, such as a missing
    // permission, would most likely hit every name and ends the search.
    if (descriptor < 0 && errno == EEXIST) continue;
    if (descriptor < 0) {
      Engine::Log::Warning("Gallery: cannot write " + target.string() + ": " + std::strerror(errno));
      return std::nullopt;
    }
    const bool wrote = WriteAll(descriptor, bytes);
    // Kept before close, which may overwrite errno.
    const int writeError = errno;
    // close stands first so that the descriptor is released even after a failed write; its own
    // failure also counts, since some file systems report a write error only there.
    if (::close(descriptor) != 0 || !wrote) {
      Engine::Log::Warning("Gallery: cannot write " + target.string() + ": " +
                           std::strerror(wrote ? errno : writeError));
      // A part of an image is no image: the name is free again.
      ::unlink(target.c_str());
      return std::nullopt;
    }
    return target;
  }
  Engine::Log::Warning("Gallery: every name for " + file.string() + " is taken");
  return std::nullopt;
}

}  // namespace

SharedInstance<IGallery>& SharedGallery() {
  static SharedInstance<IGallery> gallery(
      [] { return std::make_shared<SimulatedGallery>(Environment::LoadSettings(SimulatedGallery::SettingsName)); });
  return gallery;
}

SimulatedGallery::SimulatedGallery(const Settings& settings, const std::filesystem::path& desktopPictures)
    : failSaves_(settings.Get("failSaves", false)) {
  settings.CheckKeys({"picturesDir", "failSaves"});
  const std::filesystem::path dataDir = Environment::DataDir();
  std::filesystem::path pictures = settings.Get("picturesDir", "");
  // A picturesDir in the settings wins over the desktop's folder.
  if (pictures.empty() && !desktopPictures.empty()) {
    picturesDir_ = desktopPictures;
    return;
  }
  if (pictures.empty()) pictures = "pictures";
  // A relative folder needs the data folder; without one picturesDir_ stays empty, and each save
  // is refused.
  if (pictures.is_absolute())
    picturesDir_ = pictures;
  else if (!dataDir.empty())
    picturesDir_ = dataDir / pictures;
}

void SimulatedGallery::SaveImageToGallery(std::vector<std::uint8_t> mediaBytes, std::string album, std::string fileName,
                                          MediaSaveCallback callback) {
  const std::filesystem::path file = picturesDir_.empty() ? std::filesystem::path() : picturesDir_ / album / fileName;
  const bool refuse = failSaves_ || picturesDir_.empty();
  // The job holds its own copies and uses no member of the gallery.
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
