#pragma once

#include <exception>
#include <string>

// The small family of system error types the application code raises and catches.
namespace Engine {

class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }
  const std::string& Message() const noexcept { return message_; }

 private:
  std::string message_;
};

class ArgumentException : public Exception {
 public:
  ArgumentException(std::string message, std::string paramName)
      : Exception(std::move(message)), paramName_(std::move(paramName)) {}
  const std::string& ParamName() const noexcept { return paramName_; }

 private:
  std::string paramName_;
};

// Constructed as (paramName, message), the argument order of the platform it stands in for.
class ArgumentOutOfRangeException : public ArgumentException {
 public:
  ArgumentOutOfRangeException(std::string paramName, std::string message)
      : ArgumentException(std::move(message), std::move(paramName)) {}
};

class InvalidOperationException : public Exception {
 public:
  using Exception::Exception;
};

class KeyNotFoundException : public Exception {
 public:
  using Exception::Exception;
};

class InvalidCastException : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace Engine
