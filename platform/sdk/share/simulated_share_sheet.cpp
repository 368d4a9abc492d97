/*
 * Supplies the process-wide share sheet and its desktop behaviour, which writes each shared file
 * into one folder and logs the outcome. Files are handled independently, so one that fails does
 * not stop those after it.
 */
#include "platform/sdk/share/simulated_share_sheet.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

#include "platform/engine/system/log.h"
#include "platform/sdk/sdk_environment.h"

namespace Sdk::Share {

SharedInstance<IShareSheet>& SharedShareSheet() {
  static SharedInstance<IShareSheet> sheet([] { return std::make_shared<SimulatedShareSheet>(); });
  return sheet;
}

void SimulatedShareSheet::Open(const std::vector<SharedFile>& files) {
  const std::filesystem::path dataDir = Environment::DataDir();
  if (dataDir.empty()) {
    Engine::Log::Warning("Share: no data folder to share from");
    return;
  }
  const std::filesystem::path folder = dataDir / "share";
  std::error_code error;
  // Failure is not reported here; if the folder is missing, opening each file fails and logs its
  // own warning.
  std::filesystem::create_directories(folder, error);
  for (const auto& file : files) {
    // Only the last part of the name: a share never writes outside its folder.
    const std::filesystem::path path = folder / std::filesystem::path(file.fileName).filename();
    // Names that differ only in their folders collide: "a/x.png" and "b/x.png" both become
    // "x.png", and the later one wins.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.bytes.data()), static_cast<std::streamsize>(file.bytes.size()));
    // Closing flushes the buffer, so a late write error shows in the stream state tested next.
    out.close();
    if (out)
      Engine::Log::Info("Share: " + path.string());
    else
      Engine::Log::Warning("Share: cannot write " + path.string() + ": " + std::strerror(errno));
  }
}

}  // namespace Sdk::Share
