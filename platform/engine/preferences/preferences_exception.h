#pragma once

#include "platform/engine/system/exceptions.h"

namespace Engine {

// The preferences file could not be opened, read or written. The message names the file
// and the reason, so that a failing device can be diagnosed from the log alone.
class PreferencesException : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace Engine
