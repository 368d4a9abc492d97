#pragma once

#include <string>

#include "platform/sdk/device/link_opener.h"

namespace Tabula::App {

// The desktop's own opener for links (a browser, the mail program), for a run in a window; the log
// says what was opened or why it could not be.
class DesktopLinkOpener final : public Sdk::Device::ILinkOpener {
 public:
  void Open(const std::string& url) override;
};

}  // namespace Tabula::App
