#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "base/dates.hpp"
#include "base/env.hpp"

namespace tindo {

// The program's one clock. It runs on real time, shifted once at start when TINDO_NOW
// names a local date-time ("YYYY-MM-DD HH:MM:SS") for tests.
class Clock {
 public:
  // Takes TINDO_NOW from `env` and installs the SQLite time source that follows this clock.
  // Call once at start, before any database is opened. Throws as set_local_now does.
  static void init(const Env& env);

  // Moves the clock so that the local time now reads `local` ("YYYY-MM-DD HH:MM:SS").
  // Throws Error when the text is not such a time.
  static void set_local_now(const std::string& local);

  static std::chrono::system_clock::time_point now();
  static int64_t unix_seconds();
};

// Today's calendar date in the computer's local time zone, "YYYY-MM-DD".
std::string today();
// The same day as a Date, for bodies that count with it.
Date today_date();

// Today's date and the local hour, read from one moment of the clock so that the two agree
// across midnight.
struct LocalNow {
  std::string today;  // "YYYY-MM-DD"
  int hour = 0;       // 0 to 23
};
LocalNow local_now();

// The local date and time formatted with strftime `format`.
std::string local_time_text(const char* format);

}  // namespace tindo
