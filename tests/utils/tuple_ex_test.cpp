/*
 * Checks that SelectTup unpacks each tuple of a stream into separate selector arguments, for
 * tuples of two, three and four items. Emit builds a source stream, SelectTup maps it, and Record
 * subscribes and turns everything delivered into strings. Each test then compares that list, so
 * values, their order and the way the stream ended are checked at once.
 */
#include "src/utils/tuple_ex.h"

#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "platform/reactive/disposable.h"
#include "platform/reactive/factories.h"

namespace Orvane::Utils {
namespace {

// What a stream delivered: its values as text, then "|" for completion or "#message" for an error.
template <typename T>
std::shared_ptr<std::vector<std::string>> Record(const Rx::Observable<T>& stream) {
  // Shared with the three handlers, so the list stays valid for as long as any of them is held.
  // Callers read it right after Record returns, which relies on the stream delivering everything
  // during Subscribe.
  auto events = std::make_shared<std::vector<std::string>>();
  stream.Subscribe([events](const T& value) { events->push_back(value); },
                   [events](std::exception_ptr error) {
                     // An exception_ptr cannot be inspected directly; rethrowing it is how the
                     // message is reached.
                     try {
                       std::rethrow_exception(error);
                     } catch (const std::exception& e) {
                       events->push_back(std::string("#") + e.what());
                     }
                   },
                   [events] { events->push_back("|"); });
  return events;
}

using Events = std::vector<std::string>;

// A cold stream of the given values, ended by `end` when there is one, otherwise completed.
template <typename T>
Rx::Observable<T> Emit(std::vector<T> values, std::exception_ptr end = nullptr) {
  // Captured by copy, so the stream does not depend on the caller's arguments and can replay the
  // values for each subscriber.
  return Rx::Create<T>([values, end](const Rx::Observer<T>& observer) {
    // The values go out first, so a stream given an error still delivers all of them before it
    // fails.
    for (const auto& value : values) observer.OnNext(value);
    if (end) {
      observer.OnError(end);
    } else {
      observer.OnCompleted();
    }
    return Rx::Disposable::Empty();
  });
}

TEST(TupleExTest, SelectorTakesTheItemsInOrder) {
  const auto two = Record(TupleEx::SelectTup(Emit<std::tuple<int, std::string>>({{1, "a"}, {2, "b"}}),
                                             [](int n, const std::string& s) { return std::to_string(n) + s; }));
  EXPECT_EQ(*two, (Events{"1a", "2b", "|"}));

  // Three chars are joined in argument order, so a swapped item would show up in the text.
  const auto three = Record(TupleEx::SelectTup(Emit<std::tuple<char, char, char>>({{'x', 'y', 'z'}}),
                                               [](char a, char b, char c) { return std::string{a, b, c}; }));
  EXPECT_EQ(*three, (Events{"xyz", "|"}));

  const auto four = Record(TupleEx::SelectTup(Emit<std::tuple<int, int, int, int>>({{1, 2, 3, 4}}),
                                              [](int a, int b, int c, int d) {
                                                return std::to_string(a) + std::to_string(b) + std::to_string(c) +
                                                       std::to_string(d);
                                              }));
  EXPECT_EQ(*four, (Events{"1234", "|"}));
}

TEST(TupleExTest, ErrorsPassThrough) {
  using Pair = std::tuple<int, int>;
  const auto sum = [](int a, int b) { return std::to_string(a + b); };
  // The pair is mapped to "3" before the source error arrives, and that error must come through
  // with its message unchanged.
  const auto failed =
      Record(TupleEx::SelectTup(Emit<Pair>({{1, 2}}, std::make_exception_ptr(std::runtime_error("source"))), sum));
  EXPECT_EQ(*failed, (Events{"3", "#source"}));

  // The second pair makes the selector throw, which must turn into an error on the stream instead
  // of escaping from Subscribe. Emit still pushes the third pair and completes, but neither a
  // second "ok" nor "|" may follow the error.
  const auto throwing = Record(TupleEx::SelectTup(Emit<Pair>({{1, 0}, {-1, 0}, {2, 0}}), [](int a, int) -> std::string {
    if (a < 0) throw std::runtime_error("selector");
    return "ok";
  }));
  EXPECT_EQ(*throwing, (Events{"ok", "#selector"}));
}

}  // namespace
}  // namespace Orvane::Utils
