#pragma once

#include <filesystem>

namespace Tabula::App {

// Keeps a second application away from a data folder for as long as it lives: an advisory lock on
// a file in the folder, which the system lets go of when the process ends, however it ends.
class DataFolderLock {
 public:
  static constexpr const char* FileName = "tabula.lock";

  // Creates the folder when missing. Throws Engine::Exception, naming the folder, when another
  // process holds the lock; a folder where the lock file cannot be made at all (nothing can be
  // written there) is used without one, with a warning, since nothing there can then be changed.
  explicit DataFolderLock(const std::filesystem::path& dataDir);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

 private:
  int descriptor = -1;
};

}  // namespace Tabula::App
