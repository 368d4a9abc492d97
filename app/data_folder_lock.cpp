/*
 * Holds an flock on a file in the data folder from constructor to destructor. The lock belongs to
 * the open descriptor, so keeping that open is what keeps the folder taken.
 */
#include "app/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/engine/system/exceptions.h"
#include "platform/engine/system/log.h"

namespace Tabula::App {
namespace {

std::string SystemReason(int error) { return std::generic_category().message(error); }

}  // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& dataDir) {
  std::error_code error;
  std::filesystem::create_directories(dataDir, error);
  if (error) throw Engine::Exception("Cannot create data folder '" + dataDir.string() + "': " + error.message());

  const auto file = dataDir / FileName;
  descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // A lock file left by an earlier run can still be locked where no new file can be made.
  if (descriptor < 0) descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  // Carries on with descriptor at -1, which the destructor reads as nothing to close.
  if (descriptor < 0) {
    Engine::Log::Warning("The data folder '" + dataDir.string() + "' cannot be locked against a second Tabula: " +
                         SystemReason(errno));
    return;
  }
  // LOCK_NB makes a held lock fail at once with EWOULDBLOCK instead of waiting for the other
  // process.
  if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) return;
  // Saved before close, which may overwrite errno. The close is done here because the destructor
  // does not run when a constructor throws.
  const int reason = errno;
  ::close(descriptor);
  descriptor = -1;
  if (reason == EWOULDBLOCK)
    throw Engine::Exception("Another Tabula is using the data folder '" + dataDir.string() + "'");
  throw Engine::Exception("Cannot lock the data folder '" + dataDir.string() + "': " + SystemReason(reason));
}

DataFolderLock::~DataFolderLock() {
  // Closing releases the lock; the file stays for the next run.
  if (descriptor >= 0) ::close(descriptor);
}

}  // namespace Tabula::App
