#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tindo {

// A calendar date of the proleptic Gregorian calendar.
struct Date {
  int year = 1970;
  int month = 1;
  int day = 1;

  friend bool operator==(const Date&, const Date&) = default;
  friend auto operator<=>(const Date&, const Date&) = default;
};

// Parses "%Y-%m-%d" (month and day may have one digit) and checks that the date exists.
std::optional<Date> parse_date(std::string_view text);

// Answers `text` written again as "YYYY-MM-DD".
// Throws Error("Invalid date: " + text) when it is not a date.
std::string check_date(std::string_view text);

// "YYYY-MM-DD" (four-digit year, zeros in front where needed).
std::string date_text(const Date& date);
// "YYYY-MM".
std::string month_text(const Date& date);

// Checks a month text "YYYY-MM" (the month may have one digit, as in parse_date) and
// answers the first day of that month, or nothing.
std::optional<Date> parse_month(std::string_view text);

// The month reader of every body that is given a month: the first day of `text`.
// Throws Error("Bad month " + text) when it is no month.
Date read_month(std::string_view text);

bool is_leap_year(int year);
int days_in_month(int year, int month);

// Days since 1970-01-01 (negative before it), and back.
int64_t day_number(const Date& date);
Date date_from_day_number(int64_t days);

Date add_days(const Date& date, int64_t days);
// Moves by whole months; a day that does not exist in the target month becomes its last day.
Date add_months(const Date& date, int months);
Date month_start(const Date& date);
Date month_end(const Date& date);
// 0 = Sunday … 6 = Saturday.
int weekday(const Date& date);

// English month names, one fixed table shared by every text the program writes.
const char* month_name(int month);        // "January"
const char* month_short_name(int month);  // "Jan"

}  // namespace tindo
