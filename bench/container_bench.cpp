/*
 * Measures what resolving an interface costs in DependencyManager, with the instance already there
 * and with a chain of three objects still to be built. Leaf, Middle and Top form that chain, each
 * listing its constructor's parameters in its Constructors alias. The registrations are shared by
 * the whole process, so each benchmark clears them before and after its run.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "src/frame/container/dependency_manager.h"

namespace {

using Orvane::Utils::DependencyManager;

struct ILeaf {
  virtual ~ILeaf() = default;
  virtual int Depth() const = 0;
};
struct Leaf : ILeaf {
  int Depth() const override { return 0; }
  using Constructors = Orvane::Utils::Constructors<Leaf()>;
};

struct IMiddle {
  virtual ~IMiddle() = default;
  virtual int Depth() const = 0;
};
struct Middle : IMiddle {
  explicit Middle(std::shared_ptr<ILeaf> leaf) : leaf(std::move(leaf)) {}
  int Depth() const override { return leaf->Depth() + 1; }
  using Constructors = Orvane::Utils::Constructors<Middle(std::shared_ptr<ILeaf>)>;
  std::shared_ptr<ILeaf> leaf;
};

struct ITop {
  virtual ~ITop() = default;
  virtual int Depth() const = 0;
};
// Its alias marks retries as optional with the value 3, as no int is registered here.
struct Top : ITop {
  Top(std::shared_ptr<IMiddle> middle, int retries) : middle(std::move(middle)), retries(retries) {}
  // Counts the links below: Leaf gives 0, Middle 1 and Top 2.
  int Depth() const override { return middle->Depth() + 1; }
  using Constructors =
      Orvane::Utils::Constructors<Top(std::shared_ptr<IMiddle>, Orvane::Utils::Optional<int, 3>)>;
  std::shared_ptr<IMiddle> middle;
  int retries;
};

void BM_ResolveCachedInstance(benchmark::State& state) {
  DependencyManager::Clear();
  // An instance is registered up front, so the loop times the lookup and no construction.
  DependencyManager::Register<ILeaf>(std::make_shared<Leaf>());
  for (auto _ : state) benchmark::DoNotOptimize(DependencyManager::Resolve<ILeaf>());
  DependencyManager::Clear();
}
BENCHMARK(BM_ResolveCachedInstance);

// Registering null empties a cached slot, so each iteration builds Top, Middle and Leaf anew; the three
// map writes that do it are part of the figure.
void BM_FirstConstructionThroughTwoLevelChain(benchmark::State& state) {
  DependencyManager::Clear();
  for (auto _ : state) {
    DependencyManager::Register<ITop, Top>(nullptr);
    DependencyManager::Register<IMiddle, Middle>(nullptr);
    DependencyManager::Register<ILeaf, Leaf>(nullptr);
    // Only ITop is asked for; Middle and Leaf are built because the constructors need them.
    benchmark::DoNotOptimize(DependencyManager::Resolve<ITop>());
  }
  DependencyManager::Clear();
}
BENCHMARK(BM_FirstConstructionThroughTwoLevelChain);

}  // namespace
