#pragma once

#include <signal.h>
#include <sqlite3.h>
#include <sys/types.h>
#include <unistd.h>

// Counts the writes SQLite makes to its files and kills the process in place of the chosen one, so that
// a kill falls at the point of a save the test picks, whatever the machine's speed. Made in a forked
// child, which the kill ends; one at a time.
namespace Orvane::Testing {

class WriteKiller {
 public:
  // Writes before the kill; 0 counts without killing. Unarmed, writes count only from Arm on.
  explicit WriteKiller(long killAt, bool armed = true) {
    killAt_ = killAt;
    count_ = 0;
    armed_ = armed;
    Hook("write", reinterpret_cast<sqlite3_syscall_ptr>(&Write));
    Hook("pwrite", reinterpret_cast<sqlite3_syscall_ptr>(&PositionedWrite));
    Hook("pwrite64", reinterpret_cast<sqlite3_syscall_ptr>(&PositionedWrite64));
  }
  ~WriteKiller() {
    for (const char* name : {"write", "pwrite", "pwrite64"}) Vfs()->xSetSystemCall(Vfs(), name, nullptr);
  }
  WriteKiller(const WriteKiller&) = delete;
  WriteKiller& operator=(const WriteKiller&) = delete;

  static long Count() { return count_; }
  // From here on writes count: what comes before is not the moment under test.
  static void Arm() { armed_ = true; }

 private:
  static sqlite3_vfs* Vfs() { return sqlite3_vfs_find(nullptr); }
  // A child that cannot place its kill says so by its exit code.
  static void Hook(const char* name, sqlite3_syscall_ptr replacement) {
    if (Vfs()->xSetSystemCall(Vfs(), name, replacement) != SQLITE_OK) _exit(3);
  }
  static void Counted() {
    if (armed_ && ++count_ == killAt_) raise(SIGKILL);
  }
  static ssize_t Write(int fd, const void* data, size_t size) {
    Counted();
    return write(fd, data, size);
  }
  static ssize_t PositionedWrite(int fd, const void* data, size_t size, off_t at) {
    Counted();
    return pwrite(fd, data, size, at);
  }
  static ssize_t PositionedWrite64(int fd, const void* data, size_t size, off64_t at) {
    Counted();
    return pwrite64(fd, data, size, at);
  }
  static inline long killAt_ = 0;
  static inline long count_ = 0;
  static inline bool armed_ = false;
};

}  // namespace Orvane::Testing
