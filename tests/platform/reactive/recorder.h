/*
 * Turns what a stream delivers into marble text, and marble text back into events, so that tests
 * can compare whole sequences as strings. A Recorder hands out observers that append to a list,
 * and joins that list with spaces on request; Tokens and Feed go the other way and drive a subject
 * of int.
 */
#pragma once

#include <exception>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/reactive/observer.h"
#include "platform/reactive/subject.h"
#include "platform/reactive/unit.h"

namespace ReactiveTesting {

// Rethrows the error to reach its message, so the pointer must not be null. Anything not derived
// from std::exception reads "?".
inline std::string ErrorText(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "?";
  }
}

template <typename T>
std::string Describe(const T& value) {
  std::ostringstream text;
  text << std::boolalpha << value;
  return text.str();
}

// As a non-template it wins over the general version for Unit.
inline std::string Describe(const Rx::Unit& unit) { return unit.ToString(); }

template <typename A, typename B>
std::string Describe(const std::pair<A, B>& pair) {
  // Has no space after the comma, so a pair of 1 and 10 stays one token, "(1,10)".
  return "(" + Describe(pair.first) + "," + Describe(pair.second) + ")";
}

// Writes down what a stream delivers as marble tokens separated by spaces: each value, "|" for the
// completion, "#" and the message for an error.
template <typename T>
class Recorder {
 public:
  Rx::Observer<T> Observer() const {
    // The callbacks share the list and not the recorder, so an observer may outlive the recorder
    // that made it.
    auto events = events_;
    return Rx::Observer<T>([events](const T& value) { events->push_back(Describe(value)); },
                           [events](std::exception_ptr error) { events->push_back("#" + ErrorText(error)); },
                           [events] { events->push_back("|"); });
  }

  std::string Marbles() const {
    std::string joined;
    for (const auto& event : *events_) joined += (joined.empty() ? "" : " ") + event;
    return joined;
  }

  // Looks only at the last token: true after "1 |", false while nothing has been recorded.
  bool Terminated() const { return !events_->empty() && (events_->back() == "|" || events_->back().front() == '#'); }

 private:
  std::shared_ptr<std::vector<std::string>> events_ = std::make_shared<std::vector<std::string>>();
};

// Splits on whitespace, so an error text fed through a marble string must be a single word. An
// empty string gives no tokens.
inline std::vector<std::string> Tokens(const std::string& marbles) {
  std::istringstream in(marbles);
  std::vector<std::string> tokens;
  for (std::string token; in >> token;) tokens.push_back(token);
  return tokens;
}

// Pushes one marble token into a subject: an integer value, "|" completes, "#text" fails with text.
inline void Feed(const Rx::Subject<int>& subject, const std::string& token) {
  if (token == "|") {
    subject.OnCompleted();
  } else if (token.front() == '#') {
    subject.OnError(std::make_exception_ptr(std::runtime_error(token.substr(1))));
  } else {
    subject.OnNext(std::stoi(token));
  }
}

inline std::exception_ptr Failure(const std::string& message) {
  return std::make_exception_ptr(std::runtime_error(message));
}

}  // namespace ReactiveTesting
