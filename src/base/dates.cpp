#include "base/dates.hpp"

#include <algorithm>
#include <cstdio>

#include "base/error.hpp"
#include "base/text.hpp"

namespace tindo {
namespace {

// Reads up to `max_digits` ASCII digits at `pos`; at least one must be there.
std::optional<int64_t> read_number(std::string_view text, size_t& pos, size_t max_digits) {
  int64_t value = 0;
  size_t digits = 0;
  while (pos < text.size() && digits < max_digits && text[pos] >= '0' && text[pos] <= '9') {
    value = value * 10 + (text[pos] - '0');
    ++pos;
    ++digits;
  }
  if (digits == 0) return std::nullopt;
  return value;
}

bool expect(std::string_view text, size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

}  // namespace

bool is_leap_year(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int days_in_month(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && is_leap_year(year)) return 29;
  return kDays[month - 1];
}

std::optional<Date> parse_date(std::string_view text) {
  size_t pos = 0;
  bool negative = false;
  size_t year_digits = 4;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    year_digits = 6;  // A signed year may have more digits.
    ++pos;
  }
  auto year = read_number(text, pos, year_digits);
  if (!year || !expect(text, pos, '-')) return std::nullopt;
  auto month = read_number(text, pos, 2);
  if (!month || !expect(text, pos, '-')) return std::nullopt;
  auto day = read_number(text, pos, 2);
  if (!day || pos != text.size()) return std::nullopt;
  const int y = static_cast<int>(negative ? -*year : *year);
  if (*month < 1 || *month > 12) return std::nullopt;
  if (*day < 1 || *day > days_in_month(y, static_cast<int>(*month))) return std::nullopt;
  return Date{y, static_cast<int>(*month), static_cast<int>(*day)};
}

std::string check_date(std::string_view text) {
  auto date = parse_date(text);
  if (!date) throw Error("Invalid date: " + cut_echo(text));
  return date_text(*date);
}

std::string date_text(const Date& date) {
  // Written by hand for a usual date: every message and statement row read writes one.
  if (date.year >= 0 && date.year <= 9999 && date.month >= 0 && date.month <= 99 && date.day >= 0 &&
      date.day <= 99) {
    std::string text = "0000-00-00";
    const auto put = [&text](size_t end, int value, int width) {
      for (int k = 1; k <= width; ++k, value /= 10)
        text[end - k] = static_cast<char>('0' + value % 10);
    };
    put(4, date.year, 4);
    put(7, date.month, 2);
    put(10, date.day, 2);
    return text;
  }
  char buf[32];
  if (date.year >= 0 && date.year <= 9999) {
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", date.year, date.month, date.day);
  } else {
    std::snprintf(buf, sizeof buf, "%+05d-%02d-%02d", date.year, date.month, date.day);
  }
  return buf;
}

std::string month_text(const Date& date) {
  std::string text = date_text(date);
  text.resize(text.size() - 3);
  return text;
}

std::optional<Date> parse_month(std::string_view text) {
  std::string day_one(text);
  day_one += "-01";
  return parse_date(day_one);
}

Date read_month(std::string_view text) {
  const auto first = parse_month(text);
  if (!first) throw Error("Bad month " + cut_echo(text));
  return *first;
}

// Howard Hinnant's days_from_civil.
int64_t day_number(const Date& date) {
  int64_t y = date.year - (date.month <= 2 ? 1 : 0);
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t mp = (date.month + 9) % 12;
  const int64_t doy = (153 * mp + 2) / 5 + date.day - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

Date date_from_day_number(int64_t days) {
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t doe = days - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
  return Date{year, month, day};
}

Date add_days(const Date& date, int64_t days) {
  return date_from_day_number(day_number(date) + days);
}

Date add_months(const Date& date, int months) {
  int64_t index = static_cast<int64_t>(date.year) * 12 + (date.month - 1) + months;
  int year = static_cast<int>(index >= 0 ? index / 12 : (index - 11) / 12);
  int month = static_cast<int>(index - static_cast<int64_t>(year) * 12) + 1;
  int day = std::min(date.day, days_in_month(year, month));
  return Date{year, month, day};
}

Date month_start(const Date& date) { return Date{date.year, date.month, 1}; }

Date month_end(const Date& date) {
  return Date{date.year, date.month, days_in_month(date.year, date.month)};
}

int weekday(const Date& date) {
  const int64_t n = day_number(date);  // 1970-01-01 was a Thursday.
  return static_cast<int>(((n % 7) + 7 + 4) % 7);
}

const char* month_name(int month) {
  static constexpr const char* kNames[] = {"January",   "February", "March",    "April",
                                           "May",       "June",     "July",     "August",
                                           "September", "October",  "November", "December"};
  return kNames[(month - 1) % 12];
}

const char* month_short_name(int month) {
  static constexpr const char* kNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  return kNames[(month - 1) % 12];
}

}  // namespace tindo
