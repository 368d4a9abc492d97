#pragma once

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <system_error>
#include <vector>

// What else than the expected file can stand at a name an application uses in its own folder, made
// on purpose: a FIFO, a device, links to a file or a folder elsewhere or to nothing, a folder. The
// links point into an outside folder whose contents tell whether anything reached them.
namespace Orvane::Testing {

enum class Oddity { Fifo, Device, LinkToFile, LinkToFolder, DanglingLink, Folder };

struct OddityRow {
  Oddity oddity;
  const char* what;
  // What the application's log line calls it.
  const char* described;
};

inline const std::vector<OddityRow>& Oddities() {
  static const std::vector<OddityRow> rows{
      {Oddity::Fifo, "a FIFO", "a FIFO"},
      {Oddity::Device, "a device (/dev/zero's)", "a device"},
      {Oddity::LinkToFile, "a link to a file outside", "a symbolic link"},
      {Oddity::LinkToFolder, "a link to a folder outside", "a symbolic link"},
      {Oddity::DanglingLink, "a dangling link", "a symbolic link"},
      {Oddity::Folder, "a folder", "a folder"},
  };
  return rows;
}

// Files outside the application's folder for the links to point at.
class Outside {
 public:
  static constexpr const char* FileText = "not the application's";

  explicit Outside(std::filesystem::path folder) : folder_(std::move(folder)) {
    std::filesystem::create_directories(Folder());
    std::ofstream(File()) << FileText;
    std::ofstream(Folder() / "inside.txt") << FileText;
    Seal();
  }

  std::filesystem::path File() const { return folder_ / "target.txt"; }
  std::filesystem::path Folder() const { return folder_ / "target-folder"; }
  std::filesystem::path Missing() const { return folder_ / "missing"; }

  // What Untouched compares with: the files out here now.
  void Seal() { sealed_ = Contents(); }
  // Nothing was written, created or removed out here since the last Seal.
  bool Untouched() const { return Contents() == sealed_; }

  // Makes the oddity at path; false, with the reason in why, where the system does not allow it.
  bool Make(Oddity oddity, const std::filesystem::path& path, std::string& why) const {
    std::error_code error;
    switch (oddity) {
      case Oddity::Fifo:
        if (::mkfifo(path.c_str(), 0644) != 0) return Refused("mkfifo", why);
        return true;
      case Oddity::Device:
        if (::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 5)) != 0) return Refused("mknod", why);
        return true;
      case Oddity::LinkToFile:
        std::filesystem::create_symlink(File(), path, error);
        break;
      case Oddity::LinkToFolder:
        std::filesystem::create_directory_symlink(Folder(), path, error);
        break;
      case Oddity::DanglingLink:
        std::filesystem::create_symlink(Missing(), path, error);
        break;
      case Oddity::Folder:
        std::filesystem::create_directory(path, error);
        break;
    }
    if (error) why = error.message();
    return !error;
  }

  // Every file out here with its bytes, by path.
  std::map<std::string, std::string> Contents() const {
    std::map<std::string, std::string> contents;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_))
      contents[entry.path().string()] = entry.is_regular_file() ? Read(entry.path()) : "";
    return contents;
  }

  static std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

 private:
  static bool Refused(const char* call, std::string& why) {
    why = std::string(call) + ": " + std::generic_category().message(errno);
    return false;
  }

  std::filesystem::path folder_;
  std::map<std::string, std::string> sealed_;
};

// Whether a path names something, links included (std::filesystem::exists follows them).
inline bool Stands(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found;
}

}  // namespace Orvane::Testing
