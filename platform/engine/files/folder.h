#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/system/exceptions.h"

// Files of an application's own folder, handled so that nothing put there by someone else can make
// the application follow it elsewhere, block on it, or read without end. A folder is opened once and
// then used only through its descriptor: names are looked up in it, never as paths, a symbolic link
// among them is never followed, and only regular files are read or written, within a size.
namespace Engine::Files {

// What stands at a name, as the folder itself says: a link is a link, whatever it names.
enum class EntryKind { Nothing, File, Folder, SymbolicLink, Fifo, Device, Socket };

// "nothing", "a file", "a folder", "a symbolic link", "a FIFO", "a device", "a socket".
std::string_view Describe(EntryKind kind);

// A file operation refused or failed; the message names the path and the reason.
class FileException : public Exception {
 public:
  FileException(std::string message, int error, EntryKind found = EntryKind::Nothing)
      : Exception(std::move(message)), error_(error), found_(found) {}

  // The system's errno, or 0 for a refusal of our own (not a regular file, too large).
  int Error() const noexcept { return error_; }
  // What stood at the name, when the reason is that it is not what was asked for; Nothing otherwise.
  EntryKind Found() const noexcept { return found_; }

 private:
  int error_;
  EntryKind found_;
};

// An open file descriptor, closed with the object.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  ~UniqueFd();
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.Release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept;

  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  int Release();

 private:
  int fd_ = -1;
};

class Folder {
 public:
  enum class Access { Read, ReadWrite };

  // The folder at path; a link there is followed, since the caller named it. Throws FileException.
  static Folder Open(const std::filesystem::path& path);

  // For messages only: every use goes through the descriptor.
  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path PathOf(std::string_view name) const { return path_ / name; }
  int Fd() const { return fd_.get(); }

  // Names are single names, not paths: one with a '/', ".", ".." or nothing is an ArgumentException.
  EntryKind KindOf(std::string_view name) const;

  // The folder of that name in this one, made first when nothing stands there and create is true;
  // nothing when nothing stands there and it is not. Throws FileException, Found saying what stands
  // there in place of a folder.
  std::optional<Folder> Child(std::string_view name, bool create) const;

  // The regular file of that name, opened without following a link and without blocking, made empty
  // first when nothing stands there and create is true. Throws FileException: Found says what stands
  // there in place of a file.
  UniqueFd OpenFile(std::string_view name, Access access, bool create) const;

  // The bytes of the regular file of that name; nothing when nothing stands there. Throws FileException
  // for anything but a regular file (Found says what), for one of more than maxBytes, or a failed read.
  std::optional<std::vector<std::uint8_t>> ReadFile(std::string_view name, std::uint64_t maxBytes) const;

  // Removes the regular file of that name; false when nothing stood there. Anything else is left as it
  // is: FileException with Found saying what it is. Throws FileException when the removal fails.
  bool Remove(std::string_view name) const;

  // Moves each of the names that stands in the folder, whatever it is, to name + ".damaged-" + n, n the
  // first number at which none of the new names stands, and answers n. Throws FileException.
  int SetAside(std::initializer_list<std::string_view> names) const;

  // Renames from over to; what stands at to is replaced, a folder there refused. Throws FileException.
  void Rename(std::string_view from, std::string_view to) const;

  // Flushes the folder's entries, so that the renames and removals in it last. Throws FileException.
  void Sync() const;

 private:
  Folder(std::filesystem::path path, UniqueFd fd) : path_(std::move(path)), fd_(std::move(fd)) {}

  std::filesystem::path path_;
  UniqueFd fd_;
};

}  // namespace Engine::Files
