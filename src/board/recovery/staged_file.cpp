/*
 * Replaces a file in two phases: the constructor writes and flushes the bytes under a temporary
 * name, and Commit renames that over the target. Until then the target is untouched, and
 * destroying an uncommitted object deletes the temporary file. SyncFolder comes after the commits,
 * to make the renames themselves durable.
 */
#include "src/board/recovery/staged_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <utility>

namespace Tabula::Slate::Infrastructure {
namespace {

[[noreturn]] void ThrowErrno(const std::string& what) {
  throw std::system_error(errno, std::generic_category(), what);
}

// Closes the descriptor on every path; a failed close after a flush is reported by the caller's own close.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

}  // namespace

StagedFile::StagedFile(std::filesystem::path target, std::span<const std::uint8_t> bytes)
    : target_(std::move(target)), staged_(target_.string() + ".tmp") {
  // For board.png this is board.png.tmp in the same folder, so the rename stays on one file
  // system; a leftover from a killed run is truncated.
  Descriptor file(::open(staged_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (file.get() < 0) ThrowErrno("cannot create " + staged_.string());
  // A write may take only part: after 600 of 1000 bytes the loop goes on with the remaining 400.
  for (std::size_t written = 0; written < bytes.size();) {
    const ssize_t count = ::write(file.get(), bytes.data() + written, bytes.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) ThrowErrno("cannot write " + staged_.string());
    written += static_cast<std::size_t>(count);
  }
  if (::fsync(file.get()) != 0) ThrowErrno("cannot flush " + staged_.string());
  // Releasing first leaves -1 behind, so the destructor does not close the descriptor a second
  // time.
  if (::close(file.release()) != 0) ThrowErrno("cannot close " + staged_.string());
}

StagedFile::~StagedFile() {
  if (committed_) return;
  std::error_code ignored;
  std::filesystem::remove(staged_, ignored);
}

void StagedFile::Commit() {
  if (::rename(staged_.c_str(), target_.c_str()) != 0) ThrowErrno("cannot rename " + staged_.string());
  committed_ = true;
}

void StagedFile::SyncFolder(const std::filesystem::path& folder) {
  Descriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory.get() < 0) ThrowErrno("cannot open " + folder.string());
  if (::fsync(directory.get()) != 0) ThrowErrno("cannot flush " + folder.string());
}

}  // namespace Tabula::Slate::Infrastructure
