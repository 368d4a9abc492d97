#pragma once

#include <string>

#include "platform/engine/system/exceptions.h"

namespace Engine {

// What kept the store from doing its work, coarse enough for a message to the user.
enum class PreferencesFailure {
  DiskFull,
  Busy,      // another connection holds the store's lock
  ReadOnly,  // the file, its folder or the store itself may not be written
  DiskError,
  Damaged,   // the file is not a sound database
  Other,
};

// The preferences file could not be opened, read or written. The message names the file
// and the reason, so that a failing device can be diagnosed from the log alone.
class PreferencesException : public Exception {
 public:
  explicit PreferencesException(std::string message, PreferencesFailure failure = PreferencesFailure::Other)
      : Exception(std::move(message)), failure_(failure) {}
  PreferencesFailure Failure() const noexcept { return failure_; }

 private:
  PreferencesFailure failure_;
};

}  // namespace Engine
