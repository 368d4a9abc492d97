/*
 * Appends JSON lines to a file whose folder is looked up again on each Append, so a change of data
 * folder moves later lines to a new file. One mutex covers the lookup, the opening and the write,
 * which keeps lines whole.
 */
#include "platform/sdk/analytics/json_lines_file.h"

#include <system_error>
#include <utility>

#include "platform/engine/system/log.h"
#include "platform/sdk/sdk_environment.h"

namespace Sdk::Analytics {

JsonLinesFile::JsonLinesFile(std::string fileName) : fileName_(std::move(fileName)) {}

void JsonLinesFile::Append(const nlohmann::ordered_json& line) {
  const std::lock_guard lock(mutex_);
  if (!EnsureOpen()) return;
  stream_ << line.dump() << '\n';
  stream_.flush();
}

bool JsonLinesFile::EnsureOpen() {
  const std::filesystem::path dataDir = Environment::DataDir();
  if (dataDir.empty()) return false;
  const std::filesystem::path path = dataDir / "analytics" / fileName_;
  if (path == openedPath_ && stream_.is_open()) return true;
  // A failed path is not tried again until a different path has failed and replaced it.
  if (path == failedPath_) return false;
  stream_.close();
  openedPath_.clear();
  // With an error code the call does not throw; the open below decides success.
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  stream_.open(path, std::ios::app);
  if (!stream_) {
    // Said once per file, so a read-only folder does not flood the log.
    failedPath_ = path;
    Engine::Log::Warning("Analytics: cannot write " + path.string() +
                         (error ? " (" + error.message() + ")" : std::string()));
    return false;
  }
  openedPath_ = path;
  return true;
}

}  // namespace Sdk::Analytics
