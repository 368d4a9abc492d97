/*
 * Turns a preferences failure into the exception for project changes: the cause's message goes to
 * the base unchanged, and its failure kind picks the short phrase kept as the reason.
 */
#include "src/landing/projects/project_store_exception.h"

namespace Tabula::Landing::Infrastructure {
namespace {

std::string ReasonFor(Engine::PreferencesFailure failure) {
  using Engine::PreferencesFailure;
  switch (failure) {
    case PreferencesFailure::DiskFull:
      return "the disk is full";
    case PreferencesFailure::Busy:
      return "another program is using the store";
    case PreferencesFailure::ReadOnly:
      return "nothing can be written to the disk";
    case PreferencesFailure::DiskError:
      return "the disk could not be written";
    case PreferencesFailure::Damaged:
      return "the store is damaged";
    case PreferencesFailure::Other:
      // Leaves the switch for the general phrase below, which also covers a value outside the
      // enumerators.
      break;
  }
  return "the store failed";
}

}  // namespace

ProjectStoreException::ProjectStoreException(const Engine::PreferencesException& cause)
    : Exception(cause.Message()), reason(ReasonFor(cause.Failure())) {}

}  // namespace Tabula::Landing::Infrastructure
