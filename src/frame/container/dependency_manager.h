#pragma once

#include <concepts>
#include <memory>
#include <span>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "src/frame/container/collection_extensions.h"
#include "src/frame/container/constructors.h"

namespace Orvane::Utils {

// The process-wide registry: modules register services, everyone else resolves them by abstraction.
// It can also build an implementation by constructor injection from the constructors the class declares
// (see constructors.h), keeping one instance per implementation type.
//
// Objects are kept type-erased as std::shared_ptr<void> pointing at the implementation type. The conversion
// from an implementation to an abstraction is compiled by the Register call that names both, and stored with
// the mapping, so a resolved object always points at the right subobject, multiple inheritance included.
// Not synchronised: registration and resolution run on the main thread.
class DependencyManager {
 public:
  DependencyManager() = delete;

  template <typename TImplementation>
  static void Register() {
    ItDoesNotExist(typeid(TImplementation));
    IsClass(InjectableType::Of<TImplementation>());
    Register(typeid(TImplementation), ImplementationOf<TImplementation, TImplementation>());
  }

  template <typename TAbstraction, typename TImplementation>
    requires std::convertible_to<TImplementation*, TAbstraction*>
  static void Register() {
    ItDoesNotExist(typeid(TAbstraction));
    IsClass(InjectableType::Of<TImplementation>());
    Register(typeid(TAbstraction), ImplementationOf<TAbstraction, TImplementation>());
  }

  // No checks: legal for interfaces, and replaces an earlier registration of the same type.
  template <typename TImplementation>
  static void Register(std::shared_ptr<TImplementation> instance) {
    Register(typeid(TImplementation), ImplementationOf<TImplementation, TImplementation>());
    RegisterInstance(typeid(TImplementation), std::move(instance));
  }

  // The implementation is never deduced from the argument, so Register<IFoo>(foo) stays the form above.
  template <typename TAbstraction, typename TImplementation>
    requires std::convertible_to<TImplementation*, TAbstraction*>
  static void Register(std::type_identity_t<std::shared_ptr<TImplementation>> instance) {
    IsClass(InjectableType::Of<TImplementation>());
    Register(typeid(TAbstraction), ImplementationOf<TAbstraction, TImplementation>());
    RegisterInstance(typeid(TImplementation), std::move(instance));
  }

  template <typename T>
  static std::shared_ptr<T> Resolve() {
    return std::static_pointer_cast<T>(Resolve(typeid(T)));
  }

  // Whether Resolve<T> has a registration to go by; a boot that stopped early leaves some out.
  template <typename T>
  static bool IsRegistered() {
    return IsRegistered(typeid(T));
  }

  // Always builds a new TImplementation and caches it in place of the earlier one. Its direct constructor
  // parameters are filled from the given objects first, the earlier one winning, then from the registry.
  template <typename TImplementation, typename First, typename... Next>
  static std::shared_ptr<TImplementation> CreateWith(std::shared_ptr<First> externalDependency,
                                                     std::shared_ptr<Next>... nextExternalDependencies) {
    const InjectableType& type = InjectableType::Of<TImplementation>();
    IsClass(type);
    std::vector<ExternalDependency> externals = CollectionExtensions::Push(
        std::vector<ExternalDependency>{
            ExternalDependency::For<TImplementation>(std::move(nextExternalDependencies))...},
        ExternalDependency::For<TImplementation>(std::move(externalDependency)));
    return std::static_pointer_cast<TImplementation>(CreateInstanceForTheFirstTime(type, externals));
  }

  static void Clear();

 private:
  struct Registry;

  // What an abstraction maps to: the implementation type and how to view its instance as the abstraction.
  struct Implementation {
    const InjectableType* type;
    std::shared_ptr<void> (*asAbstraction)(const std::shared_ptr<void>& instance);
  };

  template <typename TAbstraction, typename TImplementation>
  static Implementation ImplementationOf() {
    return {&InjectableType::Of<TImplementation>(), [](const std::shared_ptr<void>& instance) -> std::shared_ptr<void> {
              return std::shared_ptr<TAbstraction>(std::static_pointer_cast<TImplementation>(instance));
            }};
  }

  static Registry& Maps();

  static bool IsRegistered(std::type_index abstractionType);
  static void Register(std::type_index abstractionType, Implementation implementationType);
  static void RegisterInstance(std::type_index implementationType, std::shared_ptr<void> instance);
  static std::shared_ptr<void> GetAlreadyCreatedInstance(std::type_index concreteType);
  static Implementation GetConcreteType(std::type_index someInterface);
  static std::shared_ptr<void> Resolve(std::type_index interfaceOrConcreteType);
  static std::shared_ptr<void> ExternalOrResolve(std::type_index interfaceOrConcreteType,
                                                 std::span<const ExternalDependency> externalDependencies);
  static std::shared_ptr<void> CreateInstanceForTheFirstTime(const InjectableType& concreteType,
                                                             std::span<const ExternalDependency> externalDependencies);
  static std::shared_ptr<void> RecursiveInitialization(const InjectableType& concreteType,
                                                       const DependencyResolver& recursiveResolver);
  static ConstructorInfo GetBiggestConstructor(const InjectableType& someType);

  static void ItExists(std::type_index type);
  static void ItDoesNotExist(std::type_index type);
  static void IsClass(const InjectableType& type);
};

}  // namespace Orvane::Utils
