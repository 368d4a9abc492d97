#pragma once

#include <string>
#include <typeindex>
#include <typeinfo>

namespace Orvane::Utils {

// The type's namespaces and name joined with dots, the way the application's messages and log
// lines spell a type ("Tabula.Landing.Presentation.ILandingView").
std::string FullTypeName(std::type_index type);

template <typename T>
std::string FullTypeName() {
  return FullTypeName(typeid(T));
}

}  // namespace Orvane::Utils
