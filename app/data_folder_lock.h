#pragma once

#include <filesystem>

#include "platform/engine/files/folder.h"

namespace Tabula::App {

// Keeps a second application away from a data folder for as long as it lives: an advisory lock on
// a file in the folder, which the system lets go of when the process ends, however it ends.
class DataFolderLock {
 public:
  static constexpr const char* FileName = "tabula.lock";

  // Creates the folder when missing. Throws Engine::Exception, naming the folder, when another
  // process holds the lock; a folder where the lock file cannot be made at all (nothing can be
  // written there) is used without one, with a warning, since nothing there can then be changed.
  // Anything but a file at the lock file's name (a FIFO, a device, a link, a folder) is set aside as
  // "tabula.lock.damaged-<n>" with a warning, and a new lock file made; where it cannot be moved, the
  // folder is used without a lock, with a warning.
  explicit DataFolderLock(const std::filesystem::path& dataDir);
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

 private:
  Engine::Files::UniqueFd descriptor;
};

}  // namespace Tabula::App
