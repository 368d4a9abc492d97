#pragma once

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

// How a class makes its public constructors known to the container, which has no reflection to find them.
// The class lists their signatures, in declaration order, in a member alias:
//
//   class RateService : public IRateService {
//    public:
//     RateService(std::shared_ptr<IMetricsService> metrics, std::shared_ptr<IRateStateRepository> repo);
//     RateService(std::shared_ptr<IMetricsService> metrics, int retries = 5);
//     using Constructors = Orvane::Utils::Constructors<
//         RateService(std::shared_ptr<IMetricsService>, std::shared_ptr<IRateStateRepository>),
//         RateService(std::shared_ptr<IMetricsService>, Orvane::Utils::Optional<int, 5>)>;
//   };
//
// A parameter is a dependency, std::shared_ptr<T> (also as const std::shared_ptr<T>&), or Optional<V, default>,
// which always takes its default (Optional<V> defaults to V{}). A class without the alias has no constructors
// the container can use. Like
// constructors themselves, the list is not inherited: a derived class that declares none has none.
namespace Orvane::Utils {

template <typename V, auto... Default>
  requires(sizeof...(Default) <= 1)
struct Optional {
  static V Value() {
    if constexpr (sizeof...(Default) == 0) {
      return V{};
    } else {
      return V(Default...);
    }
  }
};

// Answers the object for a dependency type, pointing at the subobject of that type.
using DependencyResolver = std::function<std::shared_ptr<void>(std::type_index type)>;

struct ConstructorInfo {
  int parameterCount;
  std::shared_ptr<void> (*invoke)(const DependencyResolver& resolve);
};

namespace Injection {

template <typename>
inline constexpr bool AlwaysFalse = false;

// Objects are stored without const; a const dependency gets it back when it is read out as std::shared_ptr<const T>.
template <typename T>
std::shared_ptr<void> Erase(std::shared_ptr<T> object) {
  return std::const_pointer_cast<std::remove_const_t<T>>(std::move(object));
}

template <typename P>
struct Parameter {
  static_assert(AlwaysFalse<P>, "An injected constructor takes std::shared_ptr<T> or Optional<V, default> parameters");
};

template <typename T>
struct Parameter<std::shared_ptr<T>> {
  using Value = std::shared_ptr<T>;

  static Value Resolve(const DependencyResolver& resolve) { return std::static_pointer_cast<T>(resolve(typeid(T))); }

  // The object as a T when type is T and it is one: by static conversion when its static type derives from T,
  // otherwise by its dynamic type when it is polymorphic. Empty for a null object.
  template <typename U>
  static std::shared_ptr<void> Match(const std::shared_ptr<U>& object, std::type_index type) {
    if (type != typeid(T)) return nullptr;
    if constexpr (std::is_convertible_v<U*, T*>) {
      return Erase(std::shared_ptr<T>(object));
    } else if constexpr (requires(U* u) { dynamic_cast<T*>(u); }) {
      return Erase(std::dynamic_pointer_cast<T>(object));
    } else {
      return nullptr;
    }
  }
};

template <typename V, auto... Default>
struct Parameter<Optional<V, Default...>> {
  using Value = V;

  static Value Resolve(const DependencyResolver&) { return Optional<V, Default...>::Value(); }

  template <typename U>
  static std::shared_ptr<void> Match(const std::shared_ptr<U>&, std::type_index) {
    return nullptr;
  }
};

template <typename Signature>
struct SignatureOf {
  static_assert(AlwaysFalse<Signature>, "Constructors lists signatures such as Foo(std::shared_ptr<IBar>)");
};

template <typename Class, typename... Parameters>
struct SignatureOf<Class(Parameters...)> {
  using Type = Class;
  template <typename P>
  using ParameterOf = Parameter<std::remove_cvref_t<P>>;

  static constexpr int ParameterCount = static_cast<int>(sizeof...(Parameters));

  static std::shared_ptr<void> Invoke(const DependencyResolver& resolve) {
    static_assert(std::is_constructible_v<Class, typename ParameterOf<Parameters>::Value...>,
                  "A listed signature matches no public constructor of its class");
    // Braced initialisation resolves the parameters left to right, in declaration order.
    std::tuple<typename ParameterOf<Parameters>::Value...> arguments{ParameterOf<Parameters>::Resolve(resolve)...};
    return std::apply([](auto&... values) { return std::make_shared<Class>(std::move(values)...); }, arguments);
  }

  template <typename U>
  static std::shared_ptr<void> Match([[maybe_unused]] const std::shared_ptr<U>& object,
                                     [[maybe_unused]] std::type_index type) {
    std::shared_ptr<void> found;
    (void)(... || (found = ParameterOf<Parameters>::Match(object, type)));
    return found;
  }
};

}  // namespace Injection

template <typename... Signatures>
struct Constructors {
  template <typename T>
  static constexpr bool DeclaredBy = (std::is_same_v<typename Injection::SignatureOf<Signatures>::Type, T> && ...);

  template <typename T>
  static constexpr bool InheritedBy =
      sizeof...(Signatures) > 0 && ((std::is_base_of_v<typename Injection::SignatureOf<Signatures>::Type, T> &&
                                     !std::is_same_v<typename Injection::SignatureOf<Signatures>::Type, T>) &&
                                    ...);

  static constexpr std::array<ConstructorInfo, sizeof...(Signatures)> Infos{
      ConstructorInfo{Injection::SignatureOf<Signatures>::ParameterCount, &Injection::SignatureOf<Signatures>::Invoke}...};

  // The object as the first parameter type of the listed constructors that is the given type and that it is
  // an instance of; empty when none.
  template <typename U>
  static std::shared_ptr<void> Match([[maybe_unused]] const std::shared_ptr<U>& object,
                                     [[maybe_unused]] std::type_index type) {
    std::shared_ptr<void> found;
    (void)(... || (found = Injection::SignatureOf<Signatures>::Match(object, type)));
    return found;
  }
};

namespace Injection {

template <typename T>
struct OwnConstructors {
  using List = Constructors<>;
};

template <typename T>
  requires requires { typename T::Constructors; }
struct OwnConstructors<T> {
  using Declared = typename T::Constructors;
  static_assert(Declared::template DeclaredBy<T> || Declared::template InheritedBy<T>,
                "The Constructors of a class list signatures of that class");
  using List = std::conditional_t<Declared::template DeclaredBy<T>, Declared, Constructors<>>;
};

}  // namespace Injection

// The container's runtime picture of a type: its key, whether it can be built, and its declared constructors.
struct InjectableType {
  std::type_index key;
  bool isClass;  // a concrete class: neither abstract (an interface) nor a value type
  std::span<const ConstructorInfo> constructors;

  template <typename T>
  static const InjectableType& Of() {
    static const InjectableType type{typeid(T), std::is_class_v<T> && !std::is_abstract_v<T>,
                                     Injection::OwnConstructors<T>::List::Infos};
    return type;
  }
};

// An object handed to CreateWith, able to say whether it is an instance of a parameter type of the class being
// created. Only where CreateWith is called are both the object's static type and the class's declared parameter
// types known, so the matcher is compiled there; a polymorphic object is matched by its dynamic type as well,
// which finds interfaces that its static type does not name.
class ExternalDependency {
 public:
  template <typename TImplementation, typename U>
  static ExternalDependency For(std::shared_ptr<U> object) {
    return ExternalDependency(Injection::Erase(std::move(object)),
                              [](const std::shared_ptr<void>& erased, std::type_index type) {
                                return Injection::OwnConstructors<TImplementation>::List::Match(
                                    std::static_pointer_cast<U>(erased), type);
                              });
  }

  // The object as an instance of type, pointing at that subobject; empty when it is none or is null.
  std::shared_ptr<void> As(std::type_index type) const { return matcher_(object_, type); }

 private:
  using Matcher = std::shared_ptr<void> (*)(const std::shared_ptr<void>& object, std::type_index type);

  ExternalDependency(std::shared_ptr<void> object, Matcher matcher) : object_(std::move(object)), matcher_(matcher) {}

  std::shared_ptr<void> object_;
  Matcher matcher_;
};

}  // namespace Orvane::Utils
