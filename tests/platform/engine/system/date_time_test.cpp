/*
 * Checks the text form of a DateTime and the conversion of a UTC instant to local time.
 */
#include "platform/engine/system/date_time.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace Engine {
namespace {

TEST(DateTimeTest, FormatsEachSpecifierZeroPaddedAndCopiesTheRest) {
  const DateTime time{2024, 3, 7, 9, 5, 2};
  EXPECT_EQ(time.ToString("yyyy-MM-dd HH:mm:ss"), "2024-03-07 09:05:02");
  EXPECT_EQ(time.ToString("dd/MM/yyyy at HH.mm"), "07/03/2024 at 09.05");
  EXPECT_EQ((DateTime{987, 12, 31, 23, 59, 58}.ToString("yyyy-MM-dd HH:mm:ss")), "0987-12-31 23:59:58");
}

TEST(DateTimeTest, LocalTimeFollowsTheTimeZone) {
  const char* previous = std::getenv("TZ");
  // Copied because the pointer from getenv may not survive the setenv below.
  const std::string saved = previous ? previous : "";
  setenv("TZ", "UTC-2", 1);  // two hours east of Greenwich, in the POSIX spelling
  tzset();
  // 23:00 UTC plus two hours is 01:00 the next day, which moves day, month and year at once.
  const auto instant = std::chrono::sys_days{std::chrono::year{2023} / 12 / 31} + std::chrono::hours{23};
  const DateTime local = DateTime::LocalAt(instant);
  // The zone is put back before the expectation, so later tests see the original one.
  if (previous)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
  EXPECT_EQ(local, (DateTime{2024, 1, 1, 1, 0, 0}));
}

}  // namespace
}  // namespace Engine
