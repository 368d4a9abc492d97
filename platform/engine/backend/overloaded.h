#pragma once

namespace Engine::Backend {

// A visitor made of lambdas, one per alternative of a variant.
template <typename... Visitors>
struct Overloaded : Visitors... {
  using Visitors::operator()...;
};
// Spelt out for compilers that do not deduce an aggregate's arguments yet (clang before 17).
template <typename... Visitors>
Overloaded(Visitors...) -> Overloaded<Visitors...>;

}  // namespace Engine::Backend
