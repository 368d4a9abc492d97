#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/core/resources.h"
#include "tests/support/scratch_dir.h"

namespace Orvane::Base::Testing {

// A scratch resources folder holding the configuration assets a test writes.
class ConfigAssetsFolder {
 public:
  ConfigAssetsFolder() {
    std::filesystem::create_directories(folder_ / "config");
    Engine::Resources::SetRoot(folder_.Path());
  }

  void Write(const std::string& name, const std::string& json) const {
    std::ofstream(folder_ / "config" / (name + ".json")) << json;
  }

 private:
  ScratchDir folder_;
};

}  // namespace Orvane::Base::Testing
