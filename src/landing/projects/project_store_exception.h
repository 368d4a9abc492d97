#pragma once

#include <string>

#include "platform/engine/preferences/preferences_exception.h"
#include "platform/engine/system/exceptions.h"

namespace Tabula::Landing::Infrastructure {

// A change to the projects could not be stored; the store is as it was before the change. The
// message is the store's, naming the file and the reason; Reason says why in a few words for the
// user ("the disk is full").
class ProjectStoreException : public Engine::Exception {
 public:
  explicit ProjectStoreException(const Engine::PreferencesException& cause);

  const std::string& Reason() const noexcept { return reason; }

 private:
  std::string reason;
};

}  // namespace Tabula::Landing::Infrastructure
