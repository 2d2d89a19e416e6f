/*
 * Keeps one offset between the system clock and the program's time and builds every reading on
 * Clock::now(), which adds it. Clock::init also registers a SQLite VFS that answers time queries
 * from the same place, so it has to run before a database is opened.
 */
#include "base/clock.hpp"

#include <sqlite3.h>

#include <atomic>
#include <cstring>
#include <ctime>

#include "base/error.hpp"

namespace tindo {
namespace {

// Offset from the system clock in microseconds; shared by every thread.
std::atomic<int64_t> g_offset_us{0};

sqlite3_vfs g_vfs;
// Null until the clock is installed; it doubles as the "already done" mark.
sqlite3_vfs* g_base_vfs = nullptr;

// SQLite's datetime('now') asks the VFS; answering from Clock keeps the schema's
// default timestamps on the same clock as the rest of the program.
int clock_current_time_int64(sqlite3_vfs*, sqlite3_int64* out) {
  const int64_t ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch())
          .count();
  *out = ms + INT64_C(210866760000000);  // Unix epoch in Julian day milliseconds.
  return SQLITE_OK;
}

// The older form of the same answer, in days: the Unix epoch gives 210866760000000 / 86400000 =
// 2440587.5.
int clock_current_time(sqlite3_vfs* vfs, double* out) {
  sqlite3_int64 ms = 0;
  clock_current_time_int64(vfs, &ms);
  *out = static_cast<double>(ms) / 86400000.0;
  return SQLITE_OK;
}

void install_sqlite_clock() {
  // A second run would find our own VFS as the default and take it for the base.
  if (g_base_vfs != nullptr) return;
  g_base_vfs = sqlite3_vfs_find(nullptr);
  if (g_base_vfs == nullptr) return;
  // The copy keeps the base's file operations; just the name and the time calls are replaced.
  g_vfs = *g_base_vfs;
  g_vfs.zName = "tindo-clock";
  g_vfs.xCurrentTime = clock_current_time;
  // The field exists only from version 2 of the structure on.
  if (g_vfs.iVersion >= 2) g_vfs.xCurrentTimeInt64 = clock_current_time_int64;
  sqlite3_vfs_register(&g_vfs, 1);
}

}  // namespace

void Clock::init(const Env& env) {
  install_sqlite_clock();
  if (env.now && !env.now->empty()) set_local_now(*env.now);
}

void Clock::set_local_now(const std::string& local) {
  std::tm tm{};
  const char* end = strptime(local.c_str(), "%Y-%m-%d %H:%M:%S", &tm);
  // strptime stops at the first character it cannot use, so trailing text has to be refused
  // separately.
  if (end == nullptr || *end != '\0') throw Error("TINDO_NOW must look like 2024-05-31 09:30:00");
  // Lets mktime work out whether daylight saving time applies on that date.
  tm.tm_isdst = -1;
  const time_t wanted = mktime(&tm);
  const auto real = std::chrono::system_clock::now();
  const int64_t real_us =
      std::chrono::duration_cast<std::chrono::microseconds>(real.time_since_epoch()).count();
  // With the wanted time at 1000 s and the real one at 400 s, the offset is 600,000,000 µs.
  g_offset_us.store(static_cast<int64_t>(wanted) * 1000000 - real_us);
}

std::chrono::system_clock::time_point Clock::now() {
  return std::chrono::system_clock::now() + std::chrono::microseconds(g_offset_us.load());
}

int64_t Clock::unix_seconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(now().time_since_epoch()).count();
}

namespace {

std::tm local_tm() {
  const time_t t = static_cast<time_t>(Clock::unix_seconds());
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm;
}

std::string formatted(const std::tm& tm, const char* format) {
  char buf[64];
  const size_t n = strftime(buf, sizeof buf, format, &tm);
  return std::string(buf, n);
}

}  // namespace

std::string local_time_text(const char* format) { return formatted(local_tm(), format); }

std::string today() { return local_time_text("%Y-%m-%d"); }

Date today_date() {
  // tm counts years from 1900 and months from 0: 124 and 4 become 2024 and 5.
  const std::tm tm = local_tm();
  return Date{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

LocalNow local_now() {
  const std::tm tm = local_tm();
  return LocalNow{formatted(tm, "%Y-%m-%d"), tm.tm_hour};
}

}  // namespace tindo
