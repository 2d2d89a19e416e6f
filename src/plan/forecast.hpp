#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/dates.hpp"
#include "base/db.hpp"
#include "base/json.hpp"
#include "base/json_read.hpp"
#include "base/sentence.hpp"

namespace tindo {

// A cost the owner tries out before committing to it.
struct WhatIf {
  std::string name;
  int64_t amount = 0;
  bool monthly = false;
  std::string start;  // "YYYY-MM-DD" as sent; checked by the engine
};

// Reads the page's `whatIf` object; all four keys are required. Throws JsonMismatch.
WhatIf read_what_if(const JsonValue& value);

struct ForecastPoint {
  Date date;
  int64_t balance = 0;  // at the end of the day
};

enum class ForecastEventKind { Owed, Bill };  // owed comes first on the same day

struct ForecastEvent {
  Date date;
  ForecastEventKind kind = ForecastEventKind::Bill;
  std::string name;  // the bill's name, or the client's for money owed
  int64_t amount = 0;
  int64_t balance_after = 0;
  bool late = false;          // only the first occurrence of an overdue bill
  std::string what_if_label;  // the owner's name for a cost tried out, in "What if: {label}"
};

struct Forecast {
  Date today;
  int64_t days = 0;  // 1 to 366 after today
  bool include_owed = false;
  int64_t start_balance = 0;
  int64_t daily_spend = 0;
  std::vector<ForecastPoint> points;  // today to today + days
  std::vector<ForecastEvent> events;  // by date, owed before bills, then by name
  ForecastPoint lowest;               // the first of the smallest balance
  int64_t end_balance = 0;
  std::optional<Date> runs_out;  // the first day below zero
  int64_t late_owed_not_counted = 0;
  std::vector<Sentence> sentence_lines;  // at most 14, for the page to say in the owner's language
  std::vector<std::string> sentences;    // the same in English
};

// A bill as the engine counts it.
struct PlannedBill {
  std::string name;
  int64_t amount = 0;
  int64_t repeat_months = 0;
  Date next_due;
  std::string what_if_label;  // the owner's name for a cost tried out
};

struct OwedDue {
  std::string client;
  int64_t outstanding = 0;
  Date due;
};

// What a forecast reads from the books; read once, it can be walked several ways.
struct ForecastBooks {
  int64_t start_balance = 0;  // every active account today
  std::vector<PlannedBill> bills;
  std::vector<OwedDue> owed;  // outstanding, with a readable due date
  int64_t spent = 0;          // everyday spending over the last 30 days
};

// Reads only; the caller holds the database mutex. Throws Error("That amount is too large")
// for sums past 64 bits, and SQLite's message for a failed read.
ForecastBooks read_forecast_books(Db& db, const Date& today);

// The forecast of `books` as `build_forecast` describes it; reads nothing. Throws its what-if
// and sum sentences.
Forecast walk_forecast(const ForecastBooks& books, const Date& today, int64_t days,
                       bool include_owed, const std::optional<WhatIf>& what_if);

// The balance over the `days` after `today` (clamped to 1..366): accounts now, less everyday
// spending, less active bills and their repeats, plus money owed when `include_owed`, with
// `what_if` counted as one more bill. Reads only; the caller holds the database mutex.
// Throws Error("Enter what it would cost"), Error("Invalid date: " + start) for a bad
// what-if (checked after the reads), Error("That amount is too large") for sums past 64
// bits, and SQLite's message for a failed read.
Forecast build_forecast(Db& db, const Date& today, int64_t days, bool include_owed,
                        const std::optional<WhatIf>& what_if);

// The reply of the forecast commands as JSON text, keys in the order the page reads them:
// written straight, a year of days is no tree of hundreds of small objects.
std::string forecast_text(const Forecast& f);
// The same reply as a JSON value.
Json forecast_json(const Forecast& f);

// Nearest thousand, halves upward, also below zero: -1,501 gives -2,000.
// Throws Error("That amount is too large") at the very top of the range.
int64_t round_to_thousand(int64_t amount);

// The date a bill repeats on `months` after `first`, the day kept or moved back to the end
// of a shorter month; nothing when the date cannot be formed.
std::optional<Date> add_months_checked(const Date& first, int64_t months);

}  // namespace tindo
