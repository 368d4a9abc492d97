#pragma once

#include <string>
#include <typeindex>
#include <typeinfo>

namespace Orvane::Utils {

// The type's own name without its namespaces or enclosing classes ("IMetricsService", "int");
// template arguments are kept as the compiler spells them.
std::string SimpleTypeName(std::type_index type);

template <typename T>
std::string SimpleTypeName() {
  return SimpleTypeName(typeid(T));
}

}  // namespace Orvane::Utils
