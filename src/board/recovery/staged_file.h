#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace Tabula::Slate::Infrastructure {

// A file written beside the one it replaces and flushed to the disk, then put in place with one
// rename, so that a reader finds the old content or the new one, never a part of it.
class StagedFile {
 public:
  // Writes bytes to the target's name + ".tmp" and flushes them. Throws std::system_error.
  StagedFile(std::filesystem::path target, std::span<const std::uint8_t> bytes);
  // A staged file that was not put in place is removed.
  ~StagedFile();
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  // Renames it over the target. Throws std::system_error.
  void Commit();

  // Flushes a folder's entries, so that the renames and removals in it last. Throws std::system_error.
  static void SyncFolder(const std::filesystem::path& folder);

 private:
  std::filesystem::path target_;
  std::filesystem::path staged_;
  bool committed_ = false;
};

}  // namespace Tabula::Slate::Infrastructure
