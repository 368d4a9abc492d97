/*
 * Turns an instant into local calendar fields, and those fields into text. Now asks a replaceable
 * source for the instant and falls back to the system clock while that source is empty. The source
 * sits in a function-local static that nothing locks, so SetSource must not run while another
 * thread is in Now.
 */
#include "platform/engine/system/date_time.h"

#include <array>
#include <ctime>

namespace Engine {
namespace {

std::string Padded(int value, int width) {
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
  return digits;
}

}  // namespace

namespace {

DateTime::Source& CurrentSource() {
  static DateTime::Source source;
  return source;
}

}  // namespace

DateTime DateTime::Now() {
  const auto& source = CurrentSource();
  return LocalAt(source ? source() : std::chrono::system_clock::now());
}

void DateTime::SetSource(Source source) { CurrentSource() = std::move(source); }

DateTime DateTime::LocalAt(std::chrono::system_clock::time_point instant) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(instant);
  std::tm local{};
  localtime_r(&seconds, &local);
  // The C library counts years from 1900 and months from 0: 124 and 2 become 2024 and 3.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

std::string DateTime::ToString(std::string_view format) const {
  struct Specifier {
    std::string_view pattern;
    int value;
  };
  const std::array<Specifier, 6> specifiers{
      {{"yyyy", year}, {"MM", month}, {"dd", day}, {"HH", hour}, {"mm", minute}, {"ss", second}}};
  std::string text;
  for (std::size_t index = 0; index < format.size();) {
    bool replaced = false;
    // Matching is case-sensitive and resumes after each replacement: on 5 March 2024,
    // "dd/MM/yyyyy" gives "05/03/2024y".
    for (const auto& [pattern, value] : specifiers)
      if (format.substr(index, pattern.size()) == pattern) {
        text += Padded(value, static_cast<int>(pattern.size()));
        index += pattern.size();
        replaced = true;
        break;
      }
    if (!replaced) text += format[index++];
  }
  return text;
}

}  // namespace Engine
