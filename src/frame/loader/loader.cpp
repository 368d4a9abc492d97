/*
 * Handles a failed operation by turning its exception into text, logging the long form and passing
 * the bare message to the caller's handler.
 */
#include "src/frame/loader/loader.h"

#include <typeinfo>

#include "platform/engine/system/log.h"
#include "src/frame/container/type_name.h"

namespace Orvane::Base::Shared::Domain {
namespace {

struct ErrorText {
  std::string full;
  std::string message;
};

// "Type: message", the form an error prints itself in, and the bare message.
ErrorText Describe(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& exception) {
    // Applied to a reference, typeid yields the thrown object's dynamic type, so a derived
    // exception is logged under its own name.
    return {Utils::QualifiedTypeName(typeid(exception)) + ": " + exception.what(), exception.what()};
  } catch (...) {
    return {"unknown error", "unknown error"};
  }
}

}  // namespace

void Loader::ReportError(std::exception_ptr error, const std::function<void(const std::string&)>& onError) {
  const ErrorText text = Describe(error);
  Engine::Log::Error("ShowLoadingAndHandleErrors: Calling error handler for " + text.full);
  // The handler is optional; the error has been logged either way.
  if (onError) onError(text.message);
}

}  // namespace Orvane::Base::Shared::Domain
