/*
 * Writes the bytes under the staged name, flushes and closes them in the constructor, and leaves
 * the target untouched until Commit renames the staged file over it. Unless that rename succeeded,
 * the destructor unlinks the staged file.
 */
#include "platform/engine/files/staged_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace Engine::Files {

StagedFile::StagedFile(const Folder& folder, std::string name, std::span<const std::uint8_t> bytes)
    : folder_(folder), name_(std::move(name)), staged_(StagedName(name_)) {
  // A stale one is what a killed write left; anything else there is not ours to remove.
  folder_.Remove(staged_);
  UniqueFd file(::openat(folder_.Fd(), staged_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
  // Reads errno first, since closing and unlinking may overwrite it. It unlinks here because an
  // object whose constructor throws never has its destructor run.
  const auto fail = [&](const char* what) {
    const int error = errno;
    file = UniqueFd();
    ::unlinkat(folder_.Fd(), staged_.c_str(), 0);
    throw FileException(std::string("cannot ") + what + " " + folder_.PathOf(staged_).string() + ": " +
                            std::generic_category().message(error),
                        error);
  };
  // Neither refusal below goes through fail, whose unlink would remove an entry this object did
  // not create.
  if (!file) {
    const int error = errno;
    if (error == EEXIST) {
      // Something took its place since the removal.
      const EntryKind found = folder_.KindOf(staged_);
      throw FileException(folder_.PathOf(staged_).string() + " is " + std::string(Describe(found)) + ", not a file",
                          0, found);
    }
    throw FileException("cannot create " + folder_.PathOf(staged_).string() + ": " +
                            std::generic_category().message(error),
                        error);
  }
  for (std::size_t written = 0; written < bytes.size();) {
    const ssize_t count = ::write(file.get(), bytes.data() + written, bytes.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) fail("write");
    written += static_cast<std::size_t>(count);
  }
  if (::fsync(file.get()) != 0) fail("flush");
  // Release comes first, so that file does not close the same descriptor again.
  if (::close(file.Release()) != 0) fail("close");
}

StagedFile::~StagedFile() {
  if (!committed_) ::unlinkat(folder_.Fd(), staged_.c_str(), 0);
}

void StagedFile::Commit() {
  folder_.Rename(staged_, name_);
  // Set only after Rename returns: when it throws, the destructor still removes the staged file.
  committed_ = true;
}

}  // namespace Engine::Files
