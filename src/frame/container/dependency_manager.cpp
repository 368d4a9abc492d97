#include "src/frame/container/dependency_manager.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/engine/system/exceptions.h"
#include "src/frame/container/contract.h"
#include "src/frame/container/type_name.h"

namespace Orvane::Utils {

struct DependencyManager::Registry {
  std::unordered_map<std::type_index, Implementation> _implementedTypes;
  // Keyed by implementation type, not by abstraction, so two abstractions mapped to one
  // implementation share a single object.
  std::unordered_map<std::type_index, std::shared_ptr<void>> _instances;
  // Concrete types whose constructors are being resolved, outermost first. A type met again here is a
  // dependency cycle, reported before it can recurse without end.
  std::vector<std::type_index> underConstruction;
};

DependencyManager::Registry& DependencyManager::Maps() {
  // Built on first use, so a registration made during another file's static initialisation already
  // finds a live registry.
  static Registry registry;
  return registry;
}

void DependencyManager::Clear() {
  Maps()._implementedTypes.clear();
  // The instances are released only once the map is empty, so a destructor that calls back into the
  // container finds a consistent registry.
  auto released = std::exchange(Maps()._instances, {});
}

bool DependencyManager::IsRegistered(std::type_index abstractionType) {
  return Maps()._implementedTypes.contains(abstractionType);
}

void DependencyManager::Register(std::type_index abstractionType, Implementation implementationType) {
  // Overwrites silently. The check against a double registration is made by the public templates
  // that want it, before they come here. An instance already cached for the former implementation
  // stays cached.
  Maps()._implementedTypes.insert_or_assign(abstractionType, implementationType);
}

void DependencyManager::RegisterInstance(std::type_index implementationType, std::shared_ptr<void> instance) {
  Maps()._instances.insert_or_assign(implementationType, std::move(instance));
}

std::shared_ptr<void> DependencyManager::GetAlreadyCreatedInstance(std::type_index concreteType) {
  const auto& instances = Maps()._instances;
  auto found = instances.find(concreteType);
  // Null means not built yet; an instance registered as null reads the same way, so Resolve then
  // tries to construct one.
  return found == instances.end() ? nullptr : found->second;
}

// A copy, not a reference into the map: a constructor run during the resolution may register again.
DependencyManager::Implementation DependencyManager::GetConcreteType(std::type_index someInterface) {
  // Throws for an unregistered type, which is what makes dereferencing the find result below
  // valid.
  ItExists(someInterface);
  return Maps()._implementedTypes.find(someInterface)->second;
}

std::shared_ptr<void> DependencyManager::Resolve(std::type_index interfaceOrConcreteType) {
  Implementation concrete = GetConcreteType(interfaceOrConcreteType);
  std::shared_ptr<void> instance = GetAlreadyCreatedInstance(concrete.type->key);
  // The empty span means external objects given to CreateWith reach only the direct parameters of
  // the class being built, not the dependencies of its dependencies.
  if (!instance) instance = CreateInstanceForTheFirstTime(*concrete.type, {});
  return concrete.asAbstraction(instance);
}

std::shared_ptr<void> DependencyManager::ExternalOrResolve(std::type_index interfaceOrConcreteType,
                                                           std::span<const ExternalDependency> externalDependencies) {
  for (const ExternalDependency& external : externalDependencies) {
    // The first match wins, so the order of the span is the order of precedence.
    if (auto object = external.As(interfaceOrConcreteType)) return object;
  }
  return Resolve(interfaceOrConcreteType);
}

std::shared_ptr<void> DependencyManager::CreateInstanceForTheFirstTime(
    const InjectableType& concreteType, std::span<const ExternalDependency> externalDependencies) {
  // The lambda copies the span, not the elements, so the caller's objects must stay alive until
  // construction returns.
  DependencyResolver resolver = [externalDependencies](std::type_index type) {
    return ExternalOrResolve(type, externalDependencies);
  };
  return RecursiveInitialization(concreteType, resolver);
}

namespace {

// Prints the whole chain, including types that lead to the cycle without being part of it: with X,
// A, B under construction and A met again, the text ends in "X -> A -> B -> A".
std::string CycleMessage(const std::vector<std::type_index>& chain, std::type_index repeated) {
  std::string message = "Cyclic constructor dependency: ";
  for (std::type_index type : chain) message += SimpleTypeName(type) + " -> ";
  return message + SimpleTypeName(repeated);
}

}  // namespace

std::shared_ptr<void> DependencyManager::RecursiveInitialization(const InjectableType& concreteType,
                                                                 const DependencyResolver& recursiveResolver) {
  auto& chain = Maps().underConstruction;
  if (std::ranges::find(chain, concreteType.key) != chain.end()) {
    throw Engine::InvalidOperationException(CycleMessage(chain, concreteType.key));
  }
  chain.push_back(concreteType.key);
  // Pops the type on every exit, exceptions included. Otherwise a constructor that threw once
  // would leave its type in the chain, and the next attempt would be reported as a cycle.
  struct Leave {
    std::vector<std::type_index>& chain;
    ~Leave() { chain.pop_back(); }
  } leave{chain};

  ConstructorInfo constructor = GetBiggestConstructor(concreteType);
  std::shared_ptr<void> instance = constructor.invoke(recursiveResolver);
  // Cached only after the constructor has returned, so a failed construction leaves no entry. An
  // earlier instance of the same type is replaced here, but holders of the old pointer keep it.
  RegisterInstance(concreteType.key, instance);
  return instance;
}

// With constructors of 0, 2 and 1 parameters the one with 2 is chosen. There is no fallback to a
// smaller one when a parameter cannot be resolved.
ConstructorInfo DependencyManager::GetBiggestConstructor(const InjectableType& someType) {
  return CollectionExtensions::MaximumBy(someType.constructors,
                                         [](const ConstructorInfo& constructor) { return constructor.parameterCount; });
}

void DependencyManager::ItExists(std::type_index type) {
  Contract::Assert(Maps()._implementedTypes.contains(type),
                   [type] { return "The type " + SimpleTypeName(type) + " is not set yet"; });
}

void DependencyManager::ItDoesNotExist(std::type_index type) {
  Contract::Assert(!Maps()._implementedTypes.contains(type),
                   [type] { return "The type " + SimpleTypeName(type) + " is already set. Don't do that twice!"; });
}

void DependencyManager::IsClass(const InjectableType& type) {
  Contract::Assert(type.isClass, [&type] { return "The type " + SimpleTypeName(type.key) + " must be a class"; });
}

}  // namespace Orvane::Utils
