/*
 * Exercises the static registry that maps types to classes or instances and builds objects from
 * their declared constructor lists. `Register` stores a mapping, `Resolve` returns the cached
 * instance or builds one along with its dependencies, and `CreateWith` builds a fresh object from
 * dependencies handed in. The small types below each stand for one situation, and several log
 * their construction in `Built()`, so tests can check order and count. Registry and log outlive a
 * single test, so the fixture empties both first.
 */
#include "src/frame/container/dependency_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/system/exceptions.h"
#include "src/frame/container/contract.h"

namespace {

using Orvane::Utils::ContractAssertionException;
using Orvane::Utils::DependencyManager;
using Orvane::Utils::Optional;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

// Names of the objects the container built, in the order their constructors ran.
std::vector<std::string>& Built() {
  // One list for the whole test program, so names stay in it until a test's `SetUp` clears them.
  static std::vector<std::string> built;
  return built;
}

struct ILoaderView {
  virtual ~ILoaderView() = default;
  virtual void Hide() = 0;
};
struct LoaderView : ILoaderView {
  void Hide() override {}
};

struct IClock {
  virtual ~IClock() = default;
  virtual int Now() const = 0;
};
// Still abstract because `Now` has no body, so it derives from `IClock` yet cannot serve as its
// implementation.
struct IPreciseClock : IClock {};

struct Clock : IClock {
  Clock() { Built().push_back("Clock"); }
  int Now() const override { return 1; }
  using Constructors = Orvane::Utils::Constructors<Clock()>;
};

struct FixedClock : IClock {
  explicit FixedClock(int now) : now(now) {}
  int Now() const override { return now; }
  int now;
};

// Polymorphic, but not a clock by its static type.
struct Ticker {
  virtual ~Ticker() = default;
};
// `Ticker` and `IClock` are unrelated bases, so getting from one to the other takes a cast at run
// time. It has no constructor list and is only used as a ready instance or as a refused second
// mapping.
struct TickingClock : Ticker, IClock {
  int Now() const override { return 3; }
};

struct IReader {
  virtual ~IReader() = default;
  virtual std::string Read() const = 0;
};
struct IWriter {
  virtual ~IWriter() = default;
  virtual std::string Write() const = 0;
};
// Its two bases sit at different places within the object, so a pointer reused for the wrong
// interface would call the wrong function.
struct Journal : IReader, IWriter {
  Journal() { Built().push_back("Journal"); }
  std::string Read() const override { return "read"; }
  std::string Write() const override { return "write"; }
  using Constructors = Orvane::Utils::Constructors<Journal()>;
};

struct IRateService {
  virtual ~IRateService() = default;
  virtual int Retries() const = 0;
};
struct RateService : IRateService {
  RateService(std::shared_ptr<IClock> clock, int retries = 5, std::shared_ptr<ILoaderView> view = nullptr)
      : clock(std::move(clock)), retries(retries), view(std::move(view)) {}
  // The value -1 would reveal that this constructor was used instead of the larger one.
  RateService() : retries(-1) {}
  int Retries() const override { return retries; }
  using Constructors = Orvane::Utils::Constructors<
      RateService(std::shared_ptr<IClock>, Optional<int, 5>, Optional<std::shared_ptr<ILoaderView>>), RateService()>;
  // The list above has to repeat the default 5, as a function type carries no default arguments.
  // An `Optional` pointer without a value of its own defaults to null.
  std::shared_ptr<IClock> clock;
  int retries;
  std::shared_ptr<ILoaderView> view;
};

// Two constructors of one parameter each; only the later one can succeed without a clock registered.
struct Tie {
  explicit Tie(std::shared_ptr<IClock>) : source("clock") {}
  explicit Tie(int seed) : source("seed " + std::to_string(seed)) {}
  using Constructors = Orvane::Utils::Constructors<Tie(std::shared_ptr<IClock>), Tie(Optional<int, 7>)>;
  std::string source;
};

struct First {
  First() { Built().push_back("First"); }
  using Constructors = Orvane::Utils::Constructors<First()>;
};
struct Second {
  Second() { Built().push_back("Second"); }
  using Constructors = Orvane::Utils::Constructors<Second()>;
};
struct Pair {
  // Takes one dependency by value and the other by const reference, so both forms of parameter
  // must resolve.
  Pair(std::shared_ptr<First> first, const std::shared_ptr<Second>& second) : first(std::move(first)), second(second) {
    Built().push_back("Pair");
  }
  using Constructors = Orvane::Utils::Constructors<Pair(std::shared_ptr<First>, const std::shared_ptr<Second>&)>;
  std::shared_ptr<First> first;
  std::shared_ptr<Second> second;
};

struct Faulty {
  Faulty() { throw std::runtime_error("boom"); }
  using Constructors = Orvane::Utils::Constructors<Faulty()>;
};

struct Undeclared {};

// Inherits its base's list, which does not make Journal's constructor its own.
struct SpecialJournal : Journal {};

enum class Shade { Light, Dark };

// Declared ahead because `Ouro` and `Boros` name each other. A `shared_ptr` to an incomplete type
// is enough for the constructor lists.
struct Boros;
struct Ouro {
  explicit Ouro(std::shared_ptr<Boros>) {}
  using Constructors = Orvane::Utils::Constructors<Ouro(std::shared_ptr<Boros>)>;
};
struct Boros {
  explicit Boros(std::shared_ptr<Ouro>) {}
  using Constructors = Orvane::Utils::Constructors<Boros(std::shared_ptr<Ouro>)>;
};

struct IConsumer {
  virtual ~IConsumer() = default;
  virtual int Time() const = 0;
};
struct Consumer : IConsumer {
  explicit Consumer(std::shared_ptr<IClock> clock) : clock(std::move(clock)) { Built().push_back("Consumer"); }
  int Time() const override { return clock->Now(); }
  using Constructors = Orvane::Utils::Constructors<Consumer(std::shared_ptr<IClock>)>;
  std::shared_ptr<IClock> clock;
};
// Puts the clock two levels down: `Outer` needs a `Consumer`, which needs an `IClock`.
struct Outer {
  explicit Outer(std::shared_ptr<Consumer> consumer) : consumer(std::move(consumer)) {}
  using Constructors = Orvane::Utils::Constructors<Outer(std::shared_ptr<Consumer>)>;
  std::shared_ptr<Consumer> consumer;
};

// The three matchers below compare the whole message, and type names appear in it without their
// namespace.
auto NotSet(const std::string& name) {
  return ThrowsMessage<ContractAssertionException>(StrEq("The type " + name + " is not set yet"));
}
auto AlreadySet(const std::string& name) {
  return ThrowsMessage<ContractAssertionException>(
      StrEq("The type " + name + " is already set. Don't do that twice!"));
}
auto NotAClass(const std::string& name) {
  return ThrowsMessage<ContractAssertionException>(StrEq("The type " + name + " must be a class"));
}

class DependencyManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clearing before the test as well means that it does not depend on what ran earlier in the
    // same program.
    DependencyManager::Clear();
    Built().clear();
  }
  void TearDown() override { DependencyManager::Clear(); }
};

TEST_F(DependencyManagerTest, InstanceRegistrationSilentlyReplacesEarlierOnes) {
  auto firstView = std::make_shared<LoaderView>();
  auto secondView = std::make_shared<LoaderView>();
  DependencyManager::Register<ILoaderView>(firstView);
  DependencyManager::Register<ILoaderView>(secondView);
  EXPECT_EQ(DependencyManager::Resolve<ILoaderView>(), secondView);

  // Also over a registration by type, which the instance form does not check for.
  auto fixed = std::make_shared<FixedClock>(9);
  DependencyManager::Register<IClock, Clock>();
  DependencyManager::Register<IClock>(fixed);
  EXPECT_EQ(DependencyManager::Resolve<IClock>(), fixed);
  // The mapping to `Clock` was replaced before anyone resolved it, so no `Clock` was ever made.
  EXPECT_THAT(Built(), IsEmpty());
}

TEST_F(DependencyManagerTest, RegisteringByTypeTwiceFailsAndKeepsTheFirstMapping) {
  DependencyManager::Register<IClock, Clock>();
  // The extra parentheses are needed: without them the macro would take the comma between the
  // template arguments as a separator of its own.
  EXPECT_THAT(([] { DependencyManager::Register<IClock, TickingClock>(); }), AlreadySet("IClock"));
  EXPECT_NE(std::dynamic_pointer_cast<Clock>(DependencyManager::Resolve<IClock>()), nullptr);

  DependencyManager::Register<Journal>();
  EXPECT_THAT([] { DependencyManager::Register<Journal>(); }, AlreadySet("Journal"));
}

// Each case tries a refused registration and then resolves the key it would have written. In the
// `IPreciseClock` cases the refused type and the key differ: the message names the implementation,
// while the key is `IClock`.
TEST_F(DependencyManagerTest, NonClassImplementationsAreRefusedBeforeAnythingIsWritten) {
  struct Case {
    std::string name;
    std::function<void()> act;
    std::function<void()> resolveTheKey;
  };
  const std::vector<Case> cases = {
      {"IClock", [] { DependencyManager::Register<IClock>(); }, [] { DependencyManager::Resolve<IClock>(); }},
      {"int", [] { DependencyManager::Register<int>(); }, [] { DependencyManager::Resolve<int>(); }},
      {"Shade", [] { DependencyManager::Register<Shade>(); }, [] { DependencyManager::Resolve<Shade>(); }},
      {"IPreciseClock", [] { DependencyManager::Register<IClock, IPreciseClock>(); },
       [] { DependencyManager::Resolve<IClock>(); }},
      {"IPreciseClock", [] { DependencyManager::Register<IClock, IPreciseClock>(nullptr); },
       [] { DependencyManager::Resolve<IClock>(); }},
      {"IConsumer", [] { DependencyManager::CreateWith<IConsumer>(std::make_shared<Clock>()); },
       [] { DependencyManager::Resolve<IConsumer>(); }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_THAT(test.act, NotAClass(test.name));
    // Only the end of the message is matched, since the name in it is that of the key and not
    // always `test.name`.
    EXPECT_THAT(test.resolveTheKey, ThrowsMessage<ContractAssertionException>(HasSubstr("is not set yet")));
  }
}

// The instance is filed under the abstraction only. Asking for `FixedClock` fails although such an
// object is in the registry.
TEST_F(DependencyManagerTest, InstanceUnderAnAbstractionIsNotReachableThroughItsClass) {
  auto fixed = std::make_shared<FixedClock>(4);
  DependencyManager::Register<IClock, FixedClock>(fixed);
  EXPECT_EQ(DependencyManager::Resolve<IClock>(), fixed);
  EXPECT_THAT([] { DependencyManager::Resolve<FixedClock>(); }, NotSet("FixedClock"));
}

TEST_F(DependencyManagerTest, AbstractionsOfOneClassShareItsInstance) {
  DependencyManager::Register<IReader, Journal>();
  DependencyManager::Register<IWriter, Journal>();
  auto reader = DependencyManager::Resolve<IReader>();
  auto writer = DependencyManager::Resolve<IWriter>();
  // Each pointer must land on its own base subobject of the one object.
  EXPECT_EQ(reader->Read(), "read");
  EXPECT_EQ(writer->Write(), "write");
  // Casting to `void*` this way yields the address of the complete object, so pointers to two
  // different bases can be compared.
  EXPECT_EQ(dynamic_cast<void*>(reader.get()), dynamic_cast<void*>(writer.get()));
  EXPECT_THAT(Built(), ElementsAre("Journal"));
}

TEST_F(DependencyManagerTest, LargestConstructorGetsTheCachedServiceAndDefaults) {
  auto fixed = std::make_shared<FixedClock>(2);
  DependencyManager::Register<IClock>(fixed);
  // Registered, yet never asked for by an optional parameter.
  DependencyManager::Register<int>(std::make_shared<int>(9));
  DependencyManager::Register<ILoaderView>(std::make_shared<LoaderView>());
  DependencyManager::Register<IRateService, RateService>();

  auto service = std::dynamic_pointer_cast<RateService>(DependencyManager::Resolve<IRateService>());
  ASSERT_NE(service, nullptr);
  EXPECT_EQ(service->clock, fixed);
  EXPECT_EQ(service->retries, 5);
  EXPECT_EQ(service->view, nullptr);
  EXPECT_EQ(DependencyManager::Resolve<IRateService>(), service);
}

// The choice of constructor depends on its size alone. `RateService` also has one without
// parameters, but a missing clock does not lead to falling back on it.
TEST_F(DependencyManagerTest, LargestConstructorFailsOnAnUnregisteredDependency) {
  DependencyManager::Register<IRateService, RateService>();
  EXPECT_THAT([] { DependencyManager::Resolve<IRateService>(); }, NotSet("IClock"));
}

TEST_F(DependencyManagerTest, TheLaterOfEquallyLargeConstructorsIsUsed) {
  DependencyManager::Register<Tie>();
  // Choosing the first constructor would throw for the missing `IClock`, so the text "seed 7"
  // proves both the choice and the default of 7.
  EXPECT_EQ(DependencyManager::Resolve<Tie>()->source, "seed 7");
}

TEST_F(DependencyManagerTest, ParametersAreBuiltInOrderAndEachIsCachedAtOnce) {
  // `Pair` may be registered before its parts because dependencies are looked up when it is
  // resolved.
  DependencyManager::Register<Pair>();
  DependencyManager::Register<First>();
  DependencyManager::Register<Second>();
  auto pair = DependencyManager::Resolve<Pair>();
  EXPECT_THAT(Built(), ElementsAre("First", "Second", "Pair"));
  EXPECT_EQ(DependencyManager::Resolve<First>(), pair->first);
  EXPECT_EQ(DependencyManager::Resolve<Second>(), pair->second);
  // Still three after resolving `First` and `Second`, so both came from the cache.
  EXPECT_EQ(Built().size(), 3u);
}

// Nothing is rolled back. `First` was built and cached before the lookup of `Second` failed, so
// resolving it later adds no second entry to `Built()`.
TEST_F(DependencyManagerTest, AFailedConstructionKeepsWhatItAlreadyBuilt) {
  DependencyManager::Register<Pair>();
  DependencyManager::Register<First>();
  EXPECT_THAT([] { DependencyManager::Resolve<Pair>(); }, NotSet("Second"));
  EXPECT_THAT(Built(), ElementsAre("First"));
  DependencyManager::Resolve<First>();
  EXPECT_THAT(Built(), ElementsAre("First"));
}

TEST_F(DependencyManagerTest, ConstructionFailuresPassThroughUnchanged) {
  DependencyManager::Register<Faulty>();
  EXPECT_THAT([] { DependencyManager::Resolve<Faulty>(); }, ThrowsMessage<std::runtime_error>(StrEq("boom")));

  struct Case {
    std::string name;
    std::function<void()> registerIt;
    std::function<void()> resolveIt;
  };
  // All three register without complaint and fail only when resolved, because no usable
  // constructor is found. `SpecialJournal` sees the list of `Journal`, but that list builds a
  // `Journal` and does not count. The interface shows that a null instance gets past the class
  // check that applies to registering it by type.
  const std::vector<Case> withoutConstructors = {
      {"no list", [] { DependencyManager::Register<Undeclared>(); }, [] { DependencyManager::Resolve<Undeclared>(); }},
      {"inherited list", [] { DependencyManager::Register<SpecialJournal>(); },
       [] { DependencyManager::Resolve<SpecialJournal>(); }},
      {"interface with a null instance", [] { DependencyManager::Register<ILoaderView>(nullptr); },
       [] { DependencyManager::Resolve<ILoaderView>(); }},
  };
  for (const Case& test : withoutConstructors) {
    SCOPED_TRACE(test.name);
    test.registerIt();
    EXPECT_THAT(test.resolveIt,
                ThrowsMessage<Engine::InvalidOperationException>(StrEq("Sequence contains no elements")));
  }
}

// A null instance leaves a mapping without an object, so the first `Resolve` builds one and the
// second returns the same. This holds for an interface with a class and for a class on its own.
TEST_F(DependencyManagerTest, ANullInstanceCountsAsNoneAndTheTypeIsBuilt) {
  DependencyManager::Register<IClock, Clock>(nullptr);
  auto clock = DependencyManager::Resolve<IClock>();
  EXPECT_EQ(clock->Now(), 1);
  EXPECT_EQ(DependencyManager::Resolve<IClock>(), clock);

  DependencyManager::Register<Journal>(nullptr);
  EXPECT_EQ(DependencyManager::Resolve<Journal>()->Read(), "read");
  EXPECT_THAT(Built(), ElementsAre("Clock", "Journal"));
}

TEST_F(DependencyManagerTest, ADependencyCycleIsReportedWithItsChain) {
  DependencyManager::Register<Ouro>();
  DependencyManager::Register<Boros>();
  const auto cycle = [](const std::string& chain) {
    return ThrowsMessage<Engine::InvalidOperationException>(StrEq("Cyclic constructor dependency: " + chain));
  };
  // The chain starts at the type that was asked for and ends at the first one that repeats.
  EXPECT_THAT([] { DependencyManager::Resolve<Ouro>(); }, cycle("Ouro -> Boros -> Ouro"));
  // The failed attempt leaves no trace in the chain of the next one.
  EXPECT_THAT([] { DependencyManager::Resolve<Boros>(); }, cycle("Boros -> Ouro -> Boros"));
  // A type outside the cycle still resolves after both failures.
  DependencyManager::Register<Journal>();
  EXPECT_EQ(DependencyManager::Resolve<Journal>()->Read(), "read");
}

TEST_F(DependencyManagerTest, ClearForgetsMappingsAndInstances) {
  DependencyManager::Register<IClock, Clock>();
  auto before = DependencyManager::Resolve<IClock>();
  DependencyManager::Clear();
  EXPECT_THAT([] { DependencyManager::Resolve<IClock>(); }, NotSet("IClock"));

  DependencyManager::Register<IClock, Clock>();
  // `before` keeps the old clock alive, so a new one cannot get the same address and the
  // comparison is reliable.
  EXPECT_NE(DependencyManager::Resolve<IClock>(), before);
  EXPECT_THAT(Built(), ElementsAre("Clock", "Clock"));
}

// Dependencies are tried in the order given and the first that converts to the parameter's type is
// used. In the first case `first` and `third` both fit, so `first` is passed. The registered clock
// is used only when nothing given fits.
TEST_F(DependencyManagerTest, CreateWithPassesTheFirstFittingExternalDependency) {
  auto registered = std::make_shared<FixedClock>(0);
  DependencyManager::Register<IClock>(registered);
  auto first = std::make_shared<FixedClock>(1);
  auto third = std::make_shared<FixedClock>(3);
  std::shared_ptr<IClock> asInterface = third;
  auto ticking = std::make_shared<TickingClock>();
  // The static type says nothing about a clock, so a match can only come from the object itself.
  std::shared_ptr<Ticker> asTicker = ticking;
  auto journal = std::make_shared<Journal>();

  struct Case {
    std::string name;
    std::function<std::shared_ptr<Consumer>()> create;
    std::shared_ptr<IClock> expected;
  };
  const std::vector<Case> cases = {
      {"first of two that fit", [&] { return DependencyManager::CreateWith<Consumer>(first, journal, third); }, first},
      {"given as the interface", [&] { return DependencyManager::CreateWith<Consumer>(journal, asInterface); }, third},
      {"fits by its dynamic type", [&] { return DependencyManager::CreateWith<Consumer>(asTicker); }, ticking},
      {"null never fits", [&] { return DependencyManager::CreateWith<Consumer>(std::shared_ptr<FixedClock>(), third); },
       third},
      {"none fits", [&] { return DependencyManager::CreateWith<Consumer>(journal); }, registered},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(test.create()->clock, test.expected);
  }
}

// Instances are cached by class and mappings are kept apart from them. `CreateWith` alone
// therefore does not make `Consumer` resolvable, but once `IConsumer` is mapped to `Consumer`,
// resolving it returns the object `CreateWith` made last.
TEST_F(DependencyManagerTest, CreateWithBuildsAnewAndReplacesTheCachedInstance) {
  auto clock = std::make_shared<FixedClock>(1);
  auto made = DependencyManager::CreateWith<Consumer>(clock);
  // The mapping is not touched.
  EXPECT_THAT([] { DependencyManager::Resolve<Consumer>(); }, NotSet("Consumer"));

  DependencyManager::Register<IConsumer, Consumer>();
  auto madeAgain = DependencyManager::CreateWith<Consumer>(clock);
  // Both objects are still held here, so different addresses mean that a second one was really
  // built.
  EXPECT_NE(madeAgain, made);
  EXPECT_EQ(DependencyManager::Resolve<IConsumer>(), madeAgain);
  EXPECT_THAT(Built(), ElementsAre("Consumer", "Consumer"));
}

TEST_F(DependencyManagerTest, ExternalDependenciesFillOnlyDirectRequiredParameters) {
  auto clock = std::make_shared<FixedClock>(1);
  DependencyManager::Register<Consumer>();
  // The consumer's clock is resolved through the registry, which has none.
  EXPECT_THAT([&] { DependencyManager::CreateWith<Outer>(clock); }, NotSet("IClock"));

  // Only the required clock is taken from the arguments. The int 9 and the view match optional
  // parameters by type, yet those keep their defaults of 5 and null.
  auto rate = DependencyManager::CreateWith<RateService>(clock, std::make_shared<int>(9), std::make_shared<LoaderView>());
  EXPECT_EQ(rate->clock, clock);
  EXPECT_EQ(rate->retries, 5);
  EXPECT_EQ(rate->view, nullptr);
}

}  // namespace
