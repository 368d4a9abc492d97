#pragma once

#include <string>

#include "platform/sdk/shared_instance.h"

namespace Sdk::Device {

// Where the desktop stand-in of the device sends the links it is asked to open.
class ILinkOpener {
 public:
  virtual ~ILinkOpener() = default;
  virtual void Open(const std::string& url) = 0;
};

// Opens nothing: a headless run or a test must not start a mail program or a browser.
class NoLinkOpener final : public ILinkOpener {
 public:
  void Open(const std::string&) override {}
};

// NoLinkOpener unless the application puts the desktop's own opener in place.
SharedInstance<ILinkOpener>& SharedLinkOpener();

}  // namespace Sdk::Device
