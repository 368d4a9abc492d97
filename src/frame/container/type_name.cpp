/*
 * Turns runtime type information into readable names: every function demangles first, then either
 * returns the text whole, cuts it to the type's own name or swaps the separators for dots.
 */
#include "src/frame/container/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace Orvane::Utils {

namespace {

std::string Demangle(const char* mangled) {
  int status = 0;
  // The demangler allocates its result with malloc, so it has to be released with free. On a
  // non-zero status the mangled name is returned instead.
  std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                         &std::free);
  return status == 0 ? std::string(demangled.get()) : std::string(mangled);
}

// Qualifiers inside brackets belong to template arguments or to "(anonymous namespace)", not to the
// type's own name, so only a "::" outside every bracket ends a qualifier.
std::string_view OwnName(std::string_view qualified) {
  std::size_t start = 0;
  int depth = 0;
  for (std::size_t i = 0; i < qualified.size(); ++i) {
    switch (qualified[i]) {
      case '<': case '(': case '[': case '{': ++depth; break;
      case '>': case ')': case ']': case '}': --depth; break;
      case ':':
        // For "A::B<C::D>" start moves to 3 at the first separator, the second lies at depth 1,
        // and the result is "B<C::D>".
        if (depth == 0 && i + 1 < qualified.size() && qualified[i + 1] == ':') start = ++i + 1;
        break;
      default: break;
    }
  }
  return qualified.substr(start);
}

}  // namespace

std::string SimpleTypeName(std::type_index type) {
  // The view points into the temporary string, so it is copied before the statement ends.
  return std::string(OwnName(Demangle(type.name())));
}

std::string QualifiedTypeName(std::type_index type) { return Demangle(type.name()); }

std::string FullTypeName(std::type_index type) {
  std::string name = Demangle(type.name());
  for (auto separator = name.find("::"); separator != std::string::npos; separator = name.find("::", separator + 1))
    name.replace(separator, 2, ".");
  return name;
}

}  // namespace Orvane::Utils
