#pragma once

#include <exception>
#include <type_traits>

#include "platform/engine/system/exceptions.h"
#include "platform/engine/system/log.h"

namespace Engine::UI {

// What action answers, or its type's empty value when it throws: a failure is reported like a failing
// hook's, and goes no further.
template <typename Action>
auto ReportingFailure(const Action& action) -> std::invoke_result_t<const Action&> {
  try {
    return action();
  } catch (const Exception& error) {
    Log::Error(error.Message());
  } catch (const std::exception& error) {
    Log::Error(error.what());
  }
  return {};
}

}  // namespace Engine::UI
