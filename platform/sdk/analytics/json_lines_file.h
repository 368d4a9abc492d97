#pragma once

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

namespace Sdk::Analytics {

// An append-only file of one JSON object a line under <data dir>/analytics/, written as each line
// comes and flushed at once, so a killed run keeps what it sent. Nothing is written while the data
// folder is unconfigured. Safe from any thread.
class JsonLinesFile {
 public:
  explicit JsonLinesFile(std::string fileName);

  void Append(const nlohmann::ordered_json& line);

 private:
  // Opens the file of the current data folder; false when there is none or it cannot be written.
  bool EnsureOpen();

  std::mutex mutex_;
  std::string fileName_;
  std::filesystem::path openedPath_;
  std::filesystem::path failedPath_;
  std::ofstream stream_;
};

}  // namespace Sdk::Analytics
