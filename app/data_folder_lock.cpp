/*
 * Holds an exclusive advisory lock on one file in the data folder through an open descriptor, for
 * as long as the object lives. The constructor creates the folder, moves aside whatever is not a
 * file at the lock's name, opens the file and locks it, in that order. An early return after a
 * warning leaves the descriptor empty, and the run goes on unlocked; a lock that is refused throws
 * instead.
 */
#include "app/data_folder_lock.h"

#include <sys/file.h>

#include <cerrno>
#include <system_error>

#include "platform/engine/system/exceptions.h"
#include "platform/engine/system/log.h"
#include "platform/engine/system/to_text.h"

namespace Tabula::App {
namespace {

using Engine::Files::EntryKind;
using Engine::Files::FileException;
using Engine::Files::Folder;

std::string SystemReason(int error) { return std::generic_category().message(error); }

// An error number of 0 means there is no system error to describe, so the exception's own message
// serves; EACCES, say, reads "Permission denied".
std::string ReasonOf(const FileException& error) {
  return error.Error() != 0 ? SystemReason(error.Error()) : error.Message();
}

}  // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& dataDir) {
  std::error_code error;
  std::filesystem::create_directories(dataDir, error);
  if (error) throw Engine::Exception("Cannot create data folder '" + dataDir.string() + "': " + error.message());

  const Folder folder = Folder::Open(dataDir);
  const auto file = dataDir / FileName;
  // Opening anything else could wait on it (a FIFO), follow it elsewhere, or make what a dangling link names.
  if (const EntryKind found = folder.KindOf(FileName); found != EntryKind::Nothing && found != EntryKind::File) {
    const std::string what = "The lock file '" + file.string() + "' is " + std::string(Engine::Files::Describe(found)) +
                             ", not a file";
    try {
      const int number = folder.SetAside({FileName});
      Engine::Log::Warning(what + "; set aside as '" + file.string() + ".damaged-" + Engine::ToText(number) + "'");
    } catch (const FileException& failure) {
      Engine::Log::Warning(what + ", and cannot be set aside (" + failure.Message() + "); the data folder '" +
                           dataDir.string() + "' is used without a lock against a second Tabula");
      return;
    }
  }
  try {
    descriptor = folder.OpenFile(FileName, Folder::Access::ReadWrite, true);
  } catch (const FileException& failure) {
    // A lock file left by an earlier run can still be locked where no new file can be made.
    try {
      // Read access is enough, since flock does not need a descriptor open for writing.
      descriptor = folder.OpenFile(FileName, Folder::Access::Read, false);
    } catch (const FileException&) {
      Engine::Log::Warning("The data folder '" + dataDir.string() + "' cannot be locked against a second Tabula: " +
                           ReasonOf(failure));
      return;
    }
  }
  // LOCK_NB answers at once instead of waiting for the other holder to exit.
  if (::flock(descriptor.get(), LOCK_EX | LOCK_NB) == 0) return;
  // Copied before the descriptor is replaced, as later calls may overwrite errno.
  const int reason = errno;
  descriptor = Engine::Files::UniqueFd();
  if (reason == EWOULDBLOCK)
    throw Engine::Exception("Another Tabula is using the data folder '" + dataDir.string() + "'");
  throw Engine::Exception("Cannot lock the data folder '" + dataDir.string() + "': " + SystemReason(reason));
}

}  // namespace Tabula::App
