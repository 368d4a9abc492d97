/*
 * Turns a runtime type into a dotted name, so Tabula::Slate becomes Tabula.Slate.
 */
#include "src/frame/config/full_type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Orvane::Utils {

std::string FullTypeName(std::type_index type) {
  int status = 0;
  // The demangler allocates its result with malloc, so it must be released with free.
  std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                         &std::free);
  // If demangling fails, the raw name is used instead.
  std::string name = status == 0 ? demangled.get() : type.name();
  for (auto separator = name.find("::"); separator != std::string::npos; separator = name.find("::", separator + 1))
    name.replace(separator, 2, ".");
  return name;
}

}  // namespace Orvane::Utils
