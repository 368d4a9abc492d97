#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

// A calendar date and time of day to the second, in the device's local time zone.
struct DateTime {
  int year = 1;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;

  using Source = std::function<std::chrono::system_clock::time_point()>;

  // The current local time, from the system clock unless a source replaced it.
  static DateTime Now();
  // Where Now reads the instant from; an empty source goes back to the system clock. For runs that
  // must repeat exactly.
  static void SetSource(Source source);
  // The local time at an instant.
  static DateTime LocalAt(std::chrono::system_clock::time_point instant);

  // The format with "yyyy", "MM", "dd", "HH", "mm" and "ss" replaced by the zero-padded year, month,
  // day, hour (0-23), minute and second; every other character is copied as it is.
  std::string ToString(std::string_view format) const;

  friend bool operator==(const DateTime&, const DateTime&) = default;
};

}  // namespace Engine
