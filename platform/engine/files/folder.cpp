/*
 * Works on the entries of one folder through an open descriptor, so names are looked up in that
 * same folder even if its path later leads elsewhere. Operations on an entry take a single name,
 * and most look at what is there without following a link before they act. As the entry may change
 * between the look and the act, the system calls' flags and errors cover that gap. Failures
 * surface as FileException, with either the system's error number or the kind of entry found.
 */
#include "platform/engine/files/folder.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace Engine::Files {
namespace {

std::string Reason(int error) { return std::generic_category().message(error); }

EntryKind KindOfMode(mode_t mode) {
  if (S_ISREG(mode)) return EntryKind::File;
  if (S_ISDIR(mode)) return EntryKind::Folder;
  if (S_ISLNK(mode)) return EntryKind::SymbolicLink;
  if (S_ISFIFO(mode)) return EntryKind::Fifo;
  if (S_ISSOCK(mode)) return EntryKind::Socket;
  return EntryKind::Device;  // character or block
}

// A slash would let a name reach outside the folder, and an embedded zero would cut it short in
// the system call: "a", zero, "b" would act on "a".
void CheckName(std::string_view name) {
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos ||
      name.find('\0') != std::string_view::npos)
    throw ArgumentException("A name in a folder is a single name, not the path '" + std::string(name) + "'", "name");
}

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path, int error) {
  throw FileException("cannot " + what + " " + path.string() + ": " + Reason(error), error);
}

// The error number is 0 because no system call failed; the exception carries the kind found
// instead.
[[noreturn]] void NotA(const char* wanted, const std::filesystem::path& path, EntryKind found) {
  throw FileException(path.string() + " is " + std::string(Describe(found)) + ", not " + wanted, 0, found);
}

}  // namespace

std::string_view Describe(EntryKind kind) {
  switch (kind) {
    case EntryKind::Nothing:
      return "nothing";
    case EntryKind::File:
      return "a file";
    case EntryKind::Folder:
      return "a folder";
    case EntryKind::SymbolicLink:
      return "a symbolic link";
    case EntryKind::Fifo:
      return "a FIFO";
    case EntryKind::Device:
      return "a device";
    case EntryKind::Socket:
      return "a socket";
  }
  return "something unknown";
}

UniqueFd::~UniqueFd() {
  // Descriptor 0 is a valid one, so only negative values mean that nothing is held.
  if (fd_ >= 0) ::close(fd_);
}

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
  // Without this test a self-move would close the descriptor and then keep its number.
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.Release();
  }
  return *this;
}

// The caller takes over closing the descriptor; the -1 left behind keeps the destructor from
// closing it too.
int UniqueFd::Release() { return std::exchange(fd_, -1); }

Folder Folder::Open(const std::filesystem::path& path) {
  // O_DIRECTORY makes the open fail on anything but a folder. A symbolic link in the path is
  // followed here, unlike in Child.
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd) Fail("open the folder", path, errno);
  return Folder(path, std::move(fd));
}

EntryKind Folder::KindOf(std::string_view name) const {
  CheckName(name);
  const std::string entry(name);
  struct stat status {};
  if (::fstatat(Fd(), entry.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0) return KindOfMode(status.st_mode);
  // Only a missing entry counts as nothing; other errors throw, so an entry that cannot be looked
  // at is not taken for an absent one.
  if (errno == ENOENT) return EntryKind::Nothing;
  Fail("look at", PathOf(name), errno);
}

std::optional<Folder> Folder::Child(std::string_view name, bool create) const {
  const std::string entry(name);
  EntryKind kind = KindOf(name);
  if (kind == EntryKind::Nothing) {
    if (!create) return std::nullopt;
    // EEXIST is no failure: something else made the entry since the look above. The second look
    // then decides, as that entry may not be a folder.
    if (::mkdirat(Fd(), entry.c_str(), 0755) != 0 && errno != EEXIST) Fail("create the folder", PathOf(name), errno);
    kind = KindOf(name);
  }
  if (kind != EntryKind::Folder) NotA("a folder", PathOf(name), kind);
  UniqueFd fd(::openat(Fd(), entry.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!fd) {
    // Something else took its place meanwhile.
    if (errno == ENOTDIR || errno == ELOOP) NotA("a folder", PathOf(name), KindOf(name));
    Fail("open the folder", PathOf(name), errno);
  }
  return Folder(PathOf(name), std::move(fd));
}

UniqueFd Folder::OpenFile(std::string_view name, Access access, bool create) const {
  const EntryKind kind = KindOf(name);
  if (kind != EntryKind::File && !(kind == EntryKind::Nothing && create)) {
    if (kind == EntryKind::Nothing) Fail("open", PathOf(name), ENOENT);
    NotA("a file", PathOf(name), kind);
  }
  // Without following a link and without blocking, in case something else took its place meanwhile: a
  // FIFO opened for reading would wait for a writer.
  int flags = (access == Access::Read ? O_RDONLY : O_RDWR) | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  // Neither O_EXCL nor O_TRUNC goes with it, so a file that already exists is opened with its
  // content kept.
  if (create) flags |= O_CREAT;
  const std::string entry(name);
  UniqueFd fd(::openat(Fd(), entry.c_str(), flags, 0644));
  if (!fd) {
    if (errno == ELOOP || errno == EISDIR || errno == ENXIO) NotA("a file", PathOf(name), KindOf(name));
    Fail("open", PathOf(name), errno);
  }
  // This asks about the opened descriptor, not the name, so a later swap cannot change the answer.
  // It is needed because a FIFO can be opened successfully with these flags.
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0) Fail("look at", PathOf(name), errno);
  if (!S_ISREG(status.st_mode)) NotA("a file", PathOf(name), KindOfMode(status.st_mode));
  return fd;
}

std::optional<std::vector<std::uint8_t>> Folder::ReadFile(std::string_view name, std::uint64_t maxBytes) const {
  // A missing file gives no value, while an empty one gives an empty vector.
  if (KindOf(name) == EntryKind::Nothing) return std::nullopt;
  const UniqueFd fd = OpenFile(name, Access::Read, false);
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0) Fail("look at", PathOf(name), errno);
  const auto tooLarge = [&](std::uint64_t size) {
    return FileException(PathOf(name).string() + " is " + std::to_string(size) + " bytes, more than the " +
                             std::to_string(maxBytes) + " it may have",
                         0);
  };
  // Refuses by the reported size before allocating a buffer for it. A file of exactly maxBytes is
  // accepted.
  if (static_cast<std::uint64_t>(status.st_size) > maxBytes) throw tooLarge(static_cast<std::uint64_t>(status.st_size));
  // Read to the end, which may not be where the size said: the file may change meanwhile.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(status.st_size) + 1);
  std::size_t filled = 0;
  for (;;) {
    // The buffer has one byte more than the reported size: a 10-byte file fills 10 of 11, and the
    // next read returns 0 without growing it. With a limit of 100, a file that grows from 40 takes
    // the buffer from 41 to 82 to 101, and filling byte 101 proves it too large.
    if (filled == bytes.size()) {
      if (filled > maxBytes) throw tooLarge(filled);
      bytes.resize(std::min<std::uint64_t>(maxBytes + 1, bytes.size() * 2));
    }
    const ssize_t count = ::read(fd.get(), bytes.data() + filled, bytes.size() - filled);
    // A signal came before any data was read, so trying again loses nothing.
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) Fail("read", PathOf(name), errno);
    if (count == 0) break;
    filled += static_cast<std::size_t>(count);
  }
  if (filled > maxBytes) throw tooLarge(filled);
  bytes.resize(filled);
  return bytes;
}

bool Folder::Remove(std::string_view name) const {
  const EntryKind kind = KindOf(name);
  if (kind == EntryKind::Nothing) return false;
  if (kind != EntryKind::File) NotA("a file", PathOf(name), kind);
  const std::string entry(name);
  if (::unlinkat(Fd(), entry.c_str(), 0) == 0) return true;
  // Something else removed it after the look, which gives the same answer as finding nothing at
  // the start.
  if (errno == ENOENT) return false;
  Fail("remove", PathOf(name), errno);
}

int Folder::SetAside(std::initializer_list<std::string_view> names) const {
  const auto aside = [](std::string_view name, int number) {
    return std::string(name) + ".damaged-" + std::to_string(number);
  };
  // One number must be free for all the names, so that files set aside together can be matched up
  // later. If a.damaged-1 exists, both a and b get number 2, even though b.damaged-1 is free.
  int number = 1;
  for (;; ++number) {
    bool free = true;
    for (const std::string_view name : names) free = free && KindOf(aside(name, number)) == EntryKind::Nothing;
    if (free) break;
  }
  for (const std::string_view name : names) {
    // Missing names are skipped, and the number is returned even when nothing was moved.
    if (KindOf(name) == EntryKind::Nothing) continue;
    const std::string from(name);
    const std::string to = aside(name, number);
    // Never over something that appeared there meanwhile.
    if (::renameat2(Fd(), from.c_str(), Fd(), to.c_str(), RENAME_NOREPLACE) != 0)
      Fail("set aside", PathOf(name), errno);
  }
  return number;
}

void Folder::Rename(std::string_view from, std::string_view to) const {
  CheckName(from);
  CheckName(to);
  const std::string source(from);
  const std::string target(to);
  // An existing file under the target name is replaced in one step, so that name never goes
  // missing in between.
  if (::renameat(Fd(), source.c_str(), Fd(), target.c_str()) == 0) return;
  // Saved first, because the calls below may overwrite errno.
  const int error = errno;
  // These errors mean that a folder stands at the target.
  if (error == EISDIR || error == ENOTEMPTY || error == EEXIST) NotA("a file", PathOf(to), KindOf(to));
  Fail("rename " + PathOf(from).string() + " to", PathOf(to), error);
}

void Folder::Sync() const {
  // Flushing the folder makes its list of names durable, such as after a Rename; the content of a
  // file needs a flush of its own.
  if (::fsync(Fd()) != 0) Fail("flush", path_, errno);
}

}  // namespace Engine::Files
