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

// The type's namespaces and name as the compiler spells them ("Engine::InvalidOperationException").
std::string QualifiedTypeName(std::type_index type);

// The type's namespaces and name joined with dots, the way the application's messages and log
// lines spell a type ("Tabula.Landing.Presentation.ILandingView").
std::string FullTypeName(std::type_index type);

template <typename T>
std::string FullTypeName() {
  return FullTypeName(typeid(T));
}

}  // namespace Orvane::Utils
