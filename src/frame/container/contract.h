#pragma once

#include <concepts>
#include <string>
#include <utility>

#include "platform/engine/system/exceptions.h"

namespace Orvane::Utils {

class ContractAssertionException : public Engine::Exception {
 public:
  using Exception::Exception;
};

class Contract {
 public:
  Contract() = delete;

  static void Assert(bool mustBeTrue, const std::string& errorMessage) {
    if (!mustBeTrue) throw ContractAssertionException(errorMessage);
  }

  // For messages that cost something to build (the container's carry a demangled type name):
  // the text is made only when the assertion fails.
  template <std::invocable MakeMessage>
  static void Assert(bool mustBeTrue, MakeMessage&& errorMessage) {
    if (!mustBeTrue) throw ContractAssertionException(std::forward<MakeMessage>(errorMessage)());
  }
};

}  // namespace Orvane::Utils
