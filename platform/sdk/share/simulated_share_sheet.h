#pragma once

#include "platform/sdk/share/share_sheet.h"

namespace Sdk::Share {

// The desktop stand-in: the files land in <data dir>/share/, replacing earlier ones of the same name,
// and the log says "Share: <path>" for each. They are not handed on to a desktop program, so that a
// headless run opens nothing. A file that cannot be written, or a missing data folder, is a warning.
class SimulatedShareSheet final : public IShareSheet {
 public:
  void Open(const std::vector<SharedFile>& files) override;
};

}  // namespace Sdk::Share
