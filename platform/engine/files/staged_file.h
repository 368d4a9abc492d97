#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/engine/files/folder.h"

namespace Engine::Files {

// A file written beside the one it replaces and flushed to the disk, then put in place with one
// rename, so that a reader finds the old content or the new one, never a mix. After the
// renames, Folder::Sync makes them last.
class StagedFile {
 public:
  // Writes bytes to name + ".tmp" in the folder and flushes them. A stale regular file of that name
  // is removed first and the new one made exclusively; anything else standing there is left, and
  // refused with FileException (Found says what). A write that fails leaves no staged file behind.
  // The folder must outlive the object.
  StagedFile(const Folder& folder, std::string name, std::span<const std::uint8_t> bytes);
  // A staged file that was not put in place is removed.
  ~StagedFile();
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  static std::string StagedName(std::string_view name) { return std::string(name) + ".tmp"; }

  // Renames it over the target. Throws FileException.
  void Commit();

 private:
  const Folder& folder_;
  std::string name_;
  std::string staged_;
  bool committed_ = false;
};

}  // namespace Engine::Files
