/*
 * Turns remote-config times and value sources into text, independent of locale and of the
 * machine's time zone.
 */
#include "platform/sdk/app_platform/remote_config.h"

#include <cstdio>

namespace Sdk::AppPlatform {

std::string FormatDateTime(DateTime time) {
  using namespace std::chrono;
  // Flooring rounds down before 1970 too, so the time of day stays non-negative: -1 s gives
  // 1969-12-31 23:59:59, and 1704067200 s gives 2024-01-01 00:00:00.
  const sys_days day = floor<days>(time);
  const year_month_day date(day);
  const hh_mm_ss clock(time - day);
  char text[128];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u %02ld:%02ld:%02ld", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<long>(clock.hours().count()), static_cast<long>(clock.minutes().count()),
                static_cast<long>(clock.seconds().count()));
  return text;
}

std::string_view ToString(ValueSource source) {
  switch (source) {
    case ValueSource::Default:
      return "Default";
    case ValueSource::Remote:
      return "Remote";
    case ValueSource::Static:
      break;
  }
  // Also answers for a value outside the enumerators.
  return "Static";
}

}  // namespace Sdk::AppPlatform
